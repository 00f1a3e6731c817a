// Defines the product's 40 parameters on the framework's IParam objects, in index
// order, from the parameter table. Called once by the plug-in's constructor (UI
// thread, before any host call).
#pragma once

#include "framework/editor_bridge.h"

void DefineQuillornParams(ikit::IEditorBridge& plugin);
