// The native benchmark build compiles the engine's sources only; this brings in the
// factory preset table so that every preset can be measured as a user would run it.
#include "plugin/factory_presets.cpp"
