/*
 * Passes the text entry's committed text on to the stored completion function, substituting an
 * empty string for a null text.
 */
#include "plugin/editor/value_entry.h"

using namespace ikit::igfx;

ValueEntry::ValueEntry(Completion completion) : IWidget(IRect()), mCompletion(std::move(completion))
{
    SetIgnoreMouse(true);
}

void ValueEntry::OnTextEntryCompletion(const char* text, int)
{
    if (mCompletion)
        mCompletion(text ? text : "");
}
