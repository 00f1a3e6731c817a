// Value prompts and the host's context menu for a parameter.
#include "graphics/igfx.h"

namespace ikit::igfx {

// Menus and typed values have no road to the user yet, so nothing is shown.
void IGfx::PromptForParamValue(IWidget* /*control*/, const IRect& /*bounds*/, int /*valueIndex*/) {}

void IGfx::ShowHostContextMenuForParam(IWidget* /*control*/, int /*paramIndex*/, float /*x*/, float /*y*/) {}

}  // namespace ikit::igfx
