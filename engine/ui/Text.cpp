/*
 * Turns a label's stored string into styled runs, built anew at each call.
 */
#include "engine/ui/Text.h"

namespace engine {

std::vector<TextRun> Text::runs() const {
    return richText ? richtext::parse(text_, color, fontSize, bold, italic)
                    : richtext::plain(text_, color, fontSize, bold, italic);
}

}  // namespace engine
