/*
 * Turns the interface's draw items into ImGui draw-list commands, drawn in list order so later
 * items cover earlier ones. Item rectangles count y up from the bottom, and each painting step
 * flips them with screenHeight_, which paint sets first. Text goes through layoutText twice or
 * more: fittedScale measures trial sizes, then paintText lays out and draws at the chosen one.
 * Pictures reach OpenGL through textureFor, which keeps one GL texture per picture and uploads it
 * again when its version changes. loadFonts must run before text is painted in the intended faces,
 * and the GL context must be current wherever textures are made or freed.
 */
#include "engine/window/UiPainter.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"

namespace engine {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
// The order is an index code shared with font(): bold adds 1, italic adds 2.
constexpr const char* kFontFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                       "DejaVuSans-BoldOblique.ttf"};
// Symbols DejaVu lacks ("❌"), merged into each face.
constexpr const char* kSymbolFont = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";
// Latin-1, Latin Extended-A and -B (Portuguese and Spanish), general punctuation, currency signs.
const ImWchar kTextRanges[] = {0x0020, 0x024F, 0x2000, 0x206F, 0x20A0, 0x20CF, 0};
// Pairs of first and last code point, ended by 0; a single symbol is written twice. ImGui reads
// the ranges when the atlas is built, so they must outlive the AddFont calls.
const ImWchar kSymbolRanges[] = {0x2713, 0x2718, 0x274C, 0x274C, 0x2B50, 0x2B50, 0};

ImU32 toImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Works in y-up coordinates, so positive degrees turn counterclockwise: (10, 0) about the origin
// by 90 gives (0, 10). Zero returns the point unchanged, free of rounding.
Vec2 rotateAbout(Vec2 p, Vec2 pivot, float degrees) {
    if (degrees == 0) return p;
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    Vec2 d = p - pivot;
    return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
}

}  // namespace

// Deletes GL names, so the context must still be current when the painter goes.
UiPainter::~UiPainter() {
    for (auto& [key, t] : textures_)
        if (t.handle) glDeleteTextures(1, &t.handle);
}

// Fills the four slots in index order. A missing regular face becomes ImGui's default font, and
// any other missing face borrows slot 0, which is why regular has to be loaded first.
void UiPainter::loadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    const bool haveSymbols = std::filesystem::exists(kSymbolFont);
    if (!haveSymbols) Log::warning("Symbol font missing: ", kSymbolFont);
    for (int i = 0; i < 4; ++i) {
        std::string path = std::string(kFontDir) + kFontFiles[i];
        if (!std::filesystem::exists(path)) {
            Log::warning("Font missing: ", path);
            fonts_[i] = i == 0 ? io.Fonts->AddFontDefault() : fonts_[0];
            continue;
        }
        fonts_[i] = io.Fonts->AddFontFromFileTTF(path.c_str(), atlasSize_, nullptr, kTextRanges);
        if (haveSymbols) {
            // MergeMode adds glyphs to the font added last, so this call must directly follow its
            // face.
            ImFontConfig merge;
            merge.MergeMode = true;
            io.Fonts->AddFontFromFileTTF(kSymbolFont, atlasSize_, &merge, kSymbolRanges);
        }
    }
    io.Fonts->Build();
}

// Bold italic gives 1 + 2 = 3. An empty slot, as before loadFonts, falls back to ImGui's current
// font.
ImFont* UiPainter::font(bool bold, bool italic) const {
    ImFont* f = fonts_[(bold ? 1 : 0) + (italic ? 2 : 0)];
    return f ? f : ImGui::GetFont();
}

// Returns the GL name in the pointer form ImGui takes as a texture id, or null when there is
// nothing to draw. For an ordinary picture it also leaves the texture bound.
void* UiPainter::textureFor(const std::shared_ptr<Texture>& t) {
    if (!t || t->width() == 0 || t->height() == 0) return nullptr;
    // A camera's target: the renderer's GL texture as it is.
    if (t->gpu.renderTarget) return t->gpu.handle ? reinterpret_cast<void*>(static_cast<intptr_t>(t->gpu.handle)) : nullptr;
    GpuTexture& g = textures_[t.get()];
    // The key is a bare address, which a new picture can reuse after an old one dies. The weak
    // pointer tells them apart; a new entry also counts as expired, with handle 0 and nothing to
    // delete.
    if (g.texture.expired() || g.texture.lock() != t) {
        if (g.handle) glDeleteTextures(1, &g.handle);
        g = GpuTexture{t, 0, 0};
    }
    if (!g.handle) glGenTextures(1, &g.handle);
    glBindTexture(GL_TEXTURE_2D, g.handle);
    // Pixels, filter and wrap are sent together, only when the version differs from the one last
    // uploaded.
    if (g.version != t->version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->pixels().data());
        const bool point = t->filterMode == TextureFilter::Point;
        const bool mips = t->mipmaps && !point;
        if (mips) glGenerateMipmap(GL_TEXTURE_2D);
        // Must be set even without mipmaps: GL's default minifying filter expects them, and the
        // texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        const GLint wrap = t->wrapMode == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        g.version = t->version();
    }
    return reinterpret_cast<void*>(static_cast<intptr_t>(g.handle));
}

// Erasing gives the next valid iterator, so the loop advances by itself only when the entry stays.
void UiPainter::collectTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture.expired()) {
            if (it->second.handle) glDeleteTextures(1, &it->second.handle);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiPainter::paint(const std::vector<UiDrawItem>& items, float screenHeight) {
    screenHeight_ = screenHeight;
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    for (const UiDrawItem& item : items) {
        if (item.clip.width <= 0 || item.clip.height <= 0) continue;
        // A rectangle's yMax is its top on screen: with a height of 600, y 100 to 150 becomes 450
        // to 500. The last argument intersects it with the clip already in force.
        dl.PushClipRect(ImVec2(item.clip.x, screenHeight - item.clip.yMax()),
                        ImVec2(item.clip.xMax(), screenHeight - item.clip.y), true);
        switch (item.kind) {
            case UiDrawItem::Kind::Image: paintImage(dl, item); break;
            case UiDrawItem::Kind::Text: {
                auto runs = item.text->runs();
                paintText(dl, item, runs, fittedScale(item, runs));
                break;
            }
            case UiDrawItem::Kind::ColorPicker: paintPicker(dl, item); break;
            case UiDrawItem::Kind::DropdownList: paintDropdown(dl, item); break;
            case UiDrawItem::Kind::Caret: {
                // The caret sits after the field's text: the text laid out again, unseen, and a bar after it.
                auto runs = item.text->runs();
                const float fit = fittedScale(item, runs);  // the label's own size, without the bar
                // Invisible runs still take their width, so the bar lands where the text ends.
                for (auto& r : runs) r.color.a = 0;
                TextRun bar;
                bar.text = "|";
                bar.color = item.text->color;
                bar.size = item.text->fontSize;
                runs.push_back(bar);
                paintText(dl, item, runs, fit);
                break;
            }
        }
        dl.PopClipRect();
    }
}

// Draws a sprite, or a plain colour when there is none, as one quad or a fan of slices. Corners
// are worked out unrotated in y-up coordinates, then passed through screen for position and uvAt
// for the picture.
void UiPainter::paintImage(ImDrawList& dl, const UiDrawItem& item) {
    const Image& image = *item.image;
    const Color color = multiply(image.color, item.tint);
    if (color.a <= 0) return;
    Rect r = item.rect;
    // Taken from the full rectangle before preserveAspect shrinks it, so the picture still turns
    // about the item's own pivot.
    const Vec2 pivot{r.x + item.pivot.x * r.width, r.y + item.pivot.y * r.height};
    // Without a usable texture, all corners sample the font atlas's white pixel, which leaves just
    // the colour.
    void* tex = ImGui::GetIO().Fonts->TexID;
    ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    float u0 = white.x, u1 = white.x, vTop = white.y, vBottom = white.y;
    if (const auto& sprite = image.sprite(); sprite && sprite->texture()) {
        if (void* t = textureFor(sprite->texture())) {
            tex = t;
            const Rect sr = sprite->rect();
            const float w = float(sprite->texture()->width()), h = float(sprite->texture()->height());
            u0 = sr.x / w, u1 = sr.xMax() / w, vTop = sr.y / h, vBottom = sr.yMax() / h;
            // A camera's picture has its rows bottom up.
            if (sprite->texture()->gpu.renderTarget) vTop = 1 - vTop, vBottom = 1 - vBottom;
            if (image.preserveAspect && sr.width > 0 && sr.height > 0) {
                float aspect = sr.width / sr.height;
                // The rectangle is wider than the sprite, so height decides: a 2:1 sprite in 300
                // by 100 becomes 200 wide, moved in by 50. Otherwise width decides in the same
                // way.
                if (r.width / r.height > aspect) {
                    float nw = r.height * aspect;
                    r.x += (r.width - nw) * 0.5f, r.width = nw;
                } else {
                    float nh = r.width / aspect;
                    r.y += (r.height - nh) * 0.5f, r.height = nh;
                }
            }
        }
    }
    // Measured against the whole rectangle r, not the filled part, so a partial fill crops the
    // picture instead of squeezing it.
    auto uvAt = [&](Vec2 p) {
        float fx = r.width > 0 ? (p.x - r.x) / r.width : 0, fy = r.height > 0 ? (r.yMax() - p.y) / r.height : 0;
        return ImVec2(u0 + (u1 - u0) * fx, vTop + (vBottom - vTop) * fy);
    };
    // Rotation comes before the flip; flipping first would reverse its direction.
    auto screen = [&](Vec2 p) {
        Vec2 q = rotateAbout(p, pivot, item.rotation);
        return ImVec2(q.x, screenHeight_ - q.y);
    };
    const ImU32 col = toImColor(color);
    const bool filled = image.type == Image::Type::Filled;
    const float amount = filled ? image.fillAmount() : 1.0f;
    if (amount <= 0) return;
    if (filled && image.fillMethod == Image::FillMethod::Radial360 && amount < 1) {
        // Origins 0 to 3 start at the bottom, right, top and left; other values are clamped to
        // these.
        static const float startAngles[4] = {-90, 0, 90, 180};
        const float start = startAngles[std::clamp(image.fillOrigin, 0, 3)];
        const float sweep = 360 * amount * (image.fillClockwise ? -1.0f : 1.0f);
        const Vec2 c = r.center();
        // Follows a ray from the centre to the nearer of the side and the top or bottom edge. In a
        // 100 by 60 rectangle, 45 degrees allows about 70.7 sideways but 42.4 upwards, so it stops
        // at the top, 30 right and 30 up. Near-zero components count as never reaching their edge,
        // which avoids dividing by zero.
        auto edge = [&](float degrees) {
            float a = degrees * kDeg2Rad, dx = std::cos(a), dy = std::sin(a);
            float t = std::min(std::fabs(dx) > 1e-6f ? r.width * 0.5f / std::fabs(dx) : FLT_MAX,
                               std::fabs(dy) > 1e-6f ? r.height * 0.5f / std::fabs(dy) : FLT_MAX);
            return Vec2{c.x + dx * t, c.y + dy * t};
        };
        // Slices span at most 3 degrees: an amount of 0.25 sweeps 90 degrees in 30 slices.
        const int steps = std::max(1, int(std::ceil(std::fabs(sweep) / 3.0f)));
        for (int i = 0; i < steps; ++i) {
            Vec2 a = edge(start + sweep * float(i) / float(steps)), b = edge(start + sweep * float(i + 1) / float(steps));
            // Repeating the last corner turns the quad into a triangle.
            dl.AddImageQuad(tex, screen(c), screen(a), screen(b), screen(b), uvAt(c), uvAt(a), uvAt(b), uvAt(b), col);
        }
        return;
    }
    // Origin 1 fills from the right or the top: 0.25 of a width of 200 shows the last 50 pixels.
    // Other origins fill from the left or the bottom.
    Rect shown = r;
    if (filled && image.fillMethod == Image::FillMethod::Horizontal) {
        shown.width = r.width * amount;
        if (image.fillOrigin == 1) shown.x = r.xMax() - shown.width;
    } else if (filled && image.fillMethod == Image::FillMethod::Vertical) {
        shown.height = r.height * amount;
        if (image.fillOrigin == 1) shown.y = r.yMax() - shown.height;
    }
    Vec2 tl{shown.x, shown.yMax()}, tr{shown.xMax(), shown.yMax()}, br{shown.xMax(), shown.y}, bl{shown.x, shown.y};
    dl.AddImageQuad(tex, screen(tl), screen(tr), screen(br), screen(bl), uvAt(tl), uvAt(tr), uvAt(br), uvAt(bl), col);
}

// Breaks greedily, word by word. The pieces point into `runs` and their text, so the runs must
// outlive the returned lines unchanged. There is at least one line, even for no runs.
std::vector<UiPainter::Line> UiPainter::layoutText(const UiDrawItem& item, const std::vector<TextRun>& runs,
                                                   float fit) const {
    const Text& label = *item.text;
    const float scale = item.scale * fit;
    const float maxWidth = item.rect.width;
    std::vector<Line> lines(1);
    auto place = [&](Piece p, bool breakable) {
        Line& line = lines.back();
        // Half a pixel of slack absorbs rounding: at a width of 100, 80 + 20.4 stays and 80 + 25
        // breaks. An empty line never breaks, so a word wider than the rectangle stands alone and
        // whole.
        if (breakable && label.wrap && !line.pieces.empty() && line.width + p.width > maxWidth + 0.5f) lines.emplace_back();
        // Fetched again because emplace_back may have moved the lines, leaving the earlier
        // reference invalid.
        Line& target = lines.back();
        p.x = target.width;
        target.width += p.width;
        target.height = std::max(target.height, p.size * 1.15f);
        target.pieces.push_back(p);
    };
    for (const TextRun& run : runs) {
        const float size = run.size * scale;
        ImFont* f = font(run.bold, run.italic);
        if (run.sprite >= 0) {
            // A sprite is a square as wide as the font size; its null text pointers tell
            // trailingBlanks there are no blanks to measure.
            place({nullptr, nullptr, &run, f, size, size}, true);
            continue;
        }
        const char* s = run.text.c_str();
        const char* end = s + run.text.size();
        while (s < end) {
            if (*s == '\n') {
                // An empty line has no piece to give it height, so it takes the current run's;
                // otherwise blank lines would collapse.
                if (lines.back().height == 0) lines.back().height = size * 1.15f;
                lines.emplace_back();
                ++s;
                continue;
            }
            // A word with the blanks after it.
            const char* e = s;
            while (e < end && *e != ' ' && *e != '\n') ++e;
            while (e < end && *e == ' ') ++e;
            // At least one byte is taken each time, as a leading blank makes a piece of blanks
            // alone, so the loop ends. Splitting at these ASCII bytes cannot cut a UTF-8
            // character.
            float w = f->CalcTextSizeA(size, FLT_MAX, 0, s, e).x;
            place({s, e, &run, f, size, w}, true);
            s = e;
        }
    }
    return lines;
}

// Lays the text out afresh for each trial factor, since a smaller size also changes where lines
// wrap. The size measured is the widest line by the sum of heights.
float UiPainter::fittedScale(const UiDrawItem& item, const std::vector<TextRun>& runs) const {
    const Rect& r = item.rect;
    if (r.width <= 0 || r.height <= 0) return 1;  // a label without a rectangle is drawn as it is
    return ui::fitTextScale({r.width, r.height}, [&](float fit) {
        Vec2 size;
        for (const Line& l : layoutText(item, runs, fit)) {
            // Trailing blanks take no room.
            size.x = std::max(size.x, l.width - trailingBlanks(l));
            size.y += l.height;
        }
        return size;
    });
}

// Looks at the line's last piece only; a piece of nothing but blanks counts in full.
float UiPainter::trailingBlanks(const Line& line) const {
    if (line.pieces.empty() || !line.pieces.back().begin) return 0;
    const Piece& p = line.pieces.back();
    const char* e = p.end;
    while (e > p.begin && e[-1] == ' ') --e;
    return e == p.end ? 0 : p.font->CalcTextSizeA(p.size, FLT_MAX, 0, e, p.end).x;
}

void UiPainter::paintText(ImDrawList& dl, const UiDrawItem& item, const std::vector<TextRun>& runs, float fit) {
    const Text& label = *item.text;
    const std::vector<Line> lines = layoutText(item, runs, fit);
    float total = 0;
    for (auto& l : lines) total += l.height;
    // Alignment is row * 3 + column, so 5 is row 1, column 2: middle right.
    const int a = int(label.alignment);
    const int column = a % 3, row = a / 3;  // column: left, centre, right; row: upper, middle, lower
    const Rect& r = item.rect;
    // What still does not fit at the smallest size is cut at the label's rectangle.
    const bool clip = r.width > 0 && r.height > 0;
    if (clip) dl.PushClipRect(ImVec2(r.x, screenHeight_ - r.yMax()), ImVec2(r.xMax(), screenHeight_ - r.y), true);
    // The y-up top of the first line. Middle, with y 0, height 100 and text 40 high, gives 70, so
    // the text spans 70 to 30.
    float top = row == 0 ? r.yMax() : row == 1 ? r.y + (r.height + total) * 0.5f : r.y + total;
    for (auto& l : lines) {
        float left = column == 0 ? r.x : column == 1 ? r.x + (r.width - l.width) * 0.5f : r.xMax() - l.width;
        for (auto& p : l.pieces) {
            // Pieces of a line share its baseline: smaller ones sit lower.
            ImVec2 pos(left + p.x, screenHeight_ - top + (l.height - p.size * 1.15f));
            // A sprite that is missing or out of range draws nothing but keeps its space. Sprites
            // take only the run's alpha, not its colour or the item's tint.
            if (p.run->sprite >= 0) {
                if (p.run->sprite < int(label.sprites.size()) && label.sprites[size_t(p.run->sprite)]) {
                    const auto& sp = label.sprites[size_t(p.run->sprite)];
                    if (void* t = textureFor(sp->texture())) {
                        const float w = float(sp->texture()->width()), h = float(sp->texture()->height());
                        const Rect sr = sp->rect();
                        dl.AddImage(t, pos, ImVec2(pos.x + p.size, pos.y + p.size), ImVec2(sr.x / w, sr.y / h),
                                    ImVec2(sr.xMax() / w, sr.yMax() / h), toImColor(Color(1, 1, 1, p.run->color.a)));
                    }
                }
                continue;
            }
            dl.AddText(p.font, p.size, pos, toImColor(multiply(p.run->color, item.tint)), p.begin, p.end);
        }
        top -= l.height;
    }
    if (clip) dl.PopClipRect();
}

void UiPainter::paintPicker(ImDrawList& dl, const UiDrawItem& item) {
    const ColorPicker& picker = *item.picker;
    const Hsv& hsv = picker.hsv();
    auto top = [&](const Rect& r) { return ImVec2(r.x, screenHeight_ - r.yMax()); };
    auto bottom = [&](const Rect& r) { return ImVec2(r.xMax(), screenHeight_ - r.y); };
    const ImU32 white = toImColor(Color::white()), black = toImColor(Color::black());
    const ImU32 clear = toImColor(Color(0, 0, 0, 0));

    // Saturation grows to the right, value upwards.
    Rect area = picker.areaRect();
    ImU32 pure = toImColor(ColorPicker::fromHsv({hsv.h, 1, 1}));
    // Corner colours run clockwise from the upper left. The first layer goes from white to the
    // pure hue, the second darkens it from clear at the top to black at the bottom.
    dl.AddRectFilledMultiColor(top(area), bottom(area), white, pure, pure, white);
    dl.AddRectFilledMultiColor(top(area), bottom(area), clear, clear, black, black);

    // Hue grows upwards, in six bands of the colour wheel.
    Rect bar = picker.hueBarRect();
    constexpr int kSegments = 6;
    for (int i = 0; i < kSegments; ++i) {
        Rect band{bar.x, bar.y + bar.height * float(i) / kSegments, bar.width, bar.height / kSegments};
        ImU32 low = toImColor(ColorPicker::fromHsv({float(i) / kSegments, 1, 1}));
        // Keeps the last band's upper hue at 0.9999 rather than 1, the end of the wheel.
        ImU32 high = toImColor(ColorPicker::fromHsv({float(i + 1) / kSegments - 1e-4f, 1, 1}));
        dl.AddRectFilledMultiColor(top(band), bottom(band), high, high, low, low);
    }

    float markerX = area.x + area.width * hsv.s, markerY = screenHeight_ - (area.y + area.height * hsv.v);
    // 4% of the area's height, but at least 4 pixels: 200 high gives 8.
    float ring = std::max(4.0f, area.height * 0.04f);
    // A thin white ring over a thicker black one shows on light and dark colours alike.
    dl.AddCircle(ImVec2(markerX, markerY), ring, black, 16, 3);
    dl.AddCircle(ImVec2(markerX, markerY), ring, white, 16, 1.5f);
    float hueY = screenHeight_ - (bar.y + bar.height * hsv.h);
    dl.AddRect(ImVec2(bar.x - 2, hueY - 3), ImVec2(bar.xMax() + 2, hueY + 3), black, 0, 0, 3);
    dl.AddRect(ImVec2(bar.x - 2, hueY - 3), ImVec2(bar.xMax() + 2, hueY + 3), white, 0, 0, 1.5f);
}

// Paints each option as a row of its own, reusing paintText through a copied item and one local
// label that supplies only alignment and no wrapping; the words come from the runs.
void UiPainter::paintDropdown(ImDrawList& dl, const UiDrawItem& item) {
    const Dropdown& d = *item.dropdown;
    Text label;
    label.alignment = TextAnchor::MiddleLeft;
    label.wrap = false;
    for (int i = 0; i < int(d.options().size()); ++i) {
        Rect r = d.optionRect(i);
        Color back = i == d.value() ? Color(0.82f, 0.88f, 1.0f) : Color(0.97f, 0.97f, 0.97f);
        dl.AddRectFilled(ImVec2(r.x, screenHeight_ - r.yMax()), ImVec2(r.xMax(), screenHeight_ - r.y), toImColor(back));
        dl.AddRect(ImVec2(r.x, screenHeight_ - r.yMax()), ImVec2(r.xMax(), screenHeight_ - r.y),
                   toImColor(Color(0.6f, 0.6f, 0.6f)));
        UiDrawItem option = item;
        option.kind = UiDrawItem::Kind::Text;
        // A row 40 high leaves 10 at each side and gets text of size 20 before fitting.
        option.rect = {r.x + r.height * 0.25f, r.y, r.width - r.height * 0.5f, r.height};
        // The run size below already comes from the row's height, so the item's scale must not
        // apply again.
        option.scale = 1;
        option.text = &label;
        option.tint = Color::white();
        auto runs = richtext::plain(d.options()[size_t(i)], Color(0.1f, 0.1f, 0.1f), r.height * 0.5f, false, false);
        paintText(dl, option, runs, fittedScale(option, runs));
    }
}

}  // namespace engine
