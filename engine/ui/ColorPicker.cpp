/*
 * Keeps a colour in two forms, RGB in color_ and hue, saturation and value in hsv_, and turns
 * presses and typed hex text into changes of both. A press fixes which region is steered, pick
 * turns the position into a new Hsv, and the result goes through setCurrentColor to applyState,
 * which stores it, tells the listeners and rewrites the hex text. hsv_ is more than a cache: greys
 * and black have no hue of their own, so the last one picked has to be remembered there.
 */
#include "engine/ui/ColorPicker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kHueBarShare = 0.14f;  // of the picker's width
constexpr float kGapShare = 0.04f;

// Fractions are clamped, so a finger outside the rectangle reads as its nearest edge. The
// rectangle must have a size above zero, which pick checks first.
Vec2 normalizedIn(const Rect& r, Vec2 screen) {
    return {math::clamp01((screen.x - r.x) / r.width), math::clamp01((screen.y - r.y) / r.height)};
}

}  // namespace

// The hue circle is cut into six sectors, with x the channel that rises or falls within one. For h
// 0.25, s 0.5, v 0.8 the scaled hue is 1.5, so x is 0.5 in sector 1 and the result is (0.6, 0.8,
// 0.4). A hue of 1 scales to 6 and is held in sector 5, where x is 0 and gives red again.
Color ColorPicker::fromHsv(const Hsv& c) {
    float h = math::clamp01(c.h) * 6.0f, s = math::clamp01(c.s), v = math::clamp01(c.v);
    float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
    float r = 0, g = 0, b = 0;
    switch (std::min(5, int(h))) {
        case 0: r = 1, g = x; break;
        case 1: r = x, g = 1; break;
        case 2: g = 1, b = x; break;
        case 3: g = x, b = 1; break;
        case 4: r = x, b = 1; break;
        default: r = 1, b = x; break;
    }
    auto mixed = [&](float channel) { return v * (1 - s + s * channel); };
    return {mixed(r), mixed(g), mixed(b), 1};
}

Hsv ColorPicker::toHsv(Color c) {
    float maxC = std::max({c.r, c.g, c.b}), minC = std::min({c.r, c.g, c.b}), d = maxC - minC;
    Hsv out;
    out.v = maxC;
    out.s = maxC > 0 ? d / maxC : 0;
    if (d > 0) {
        // Adding 6 before the remainder keeps hues just below red positive: (1, 0, 0.5) gives 5.5,
        // a hue of about 0.92, instead of -0.5.
        float h = maxC == c.r ? std::fmod((c.g - c.b) / d + 6.0f, 6.0f) : maxC == c.g ? (c.b - c.r) / d + 2 : (c.r - c.g) / d + 4;
        out.h = h / 6.0f;
    }
    return out;
}

std::string ColorPicker::toHex(Color c) {
    auto byte = [](float v) { return int(std::lround(math::clamp01(v) * 255)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

std::optional<Color> ColorPicker::parseHex(const std::string& text) {
    std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    // The length and digit checks come before std::stoi, which would throw on text that is no
    // number. The cast to unsigned char matters because std::isxdigit is undefined for negative
    // values.
    if (digits.size() != 6 || !std::all_of(digits.begin(), digits.end(), [](unsigned char ch) { return std::isxdigit(ch); }))
        return std::nullopt;
    auto channel = [&](size_t at) { return float(std::stoi(digits.substr(at, 2), nullptr, 16)) / 255.0f; };
    return Color(channel(0), channel(2), channel(4), 1);
}

Color ColorPicker::currentColor() { return hasState_ ? color_ : startingColor; }

void ColorPicker::setCurrentColor(Color c) {
    if (!hasState_) {
        startingColor = c;
        return;
    }
    applyState(c, true);
}

void ColorPicker::setColorWithoutNotify(Color c) {
    hasState_ = true;
    applyState(c, false);
}

void ColorPicker::applyState(Color c, bool notify) {
    hasState_ = true;
    color_ = c;
    Hsv next = toHsv(c);
    // The hue is kept from hsv_ before hsv_ is overwritten. Black loses its saturation too, so
    // that is also kept, and the markers stay put when the value is dragged to zero.
    if (next.s <= 0 || next.v <= 0) next.h = hsv_.h;  // greys and black keep the hue the bar shows
    if (next.v <= 0) next.s = hsv_.s;
    hsv_ = next;
    // Listeners first: a picker whose colour lives elsewhere (a material) reads it back for the hex text.
    if (notify) onColorChanged.invoke(c);
    refreshHex();
}

void ColorPicker::show() {
    currentColor();  // a subclass that keeps the colour elsewhere refreshes the starting colour as it reads
    if (!hasState_) {
        hasState_ = true;
        // Applied silently, because the invoke at the end of this method would otherwise tell the
        // listeners a second time.
        applyState(startingColor, false);
    }
    refreshHex();
    onColorChanged.invoke(startingColor);
}

void ColorPicker::onEnable() { show(); }

void ColorPicker::start() {
    if (hexField) hexField->onEndEdit.addListener(*this, [this](const std::string& text) { submitHex(text); });
    refreshHex();
}

void ColorPicker::submitHex(const std::string& text) {
    if (auto c = parseHex(text)) {
        // Hex text carries no alpha, so the current one is kept. The refresh at the end also runs
        // for text that did not parse, which puts the current colour back in the field.
        Color keepAlpha = *c;
        keepAlpha.a = currentColor().a;
        setCurrentColor(keepAlpha);
    }
    refreshHex();
}

void ColorPicker::refreshHex() {
    if (hexField) hexField->setTextWithoutNotify(toHex(currentColor()));
}

Rect ColorPicker::areaRect() const {
    auto* rt = const_cast<ColorPicker*>(this)->getComponent<RectTransform>();
    if (!rt) return {};
    Rect r = rt->screenRect();
    // A picker 200 wide has an area of 164, a gap of 8 and a bar of 28 that starts 172 from the
    // left.
    r.width *= 1 - kHueBarShare - kGapShare;
    return r;
}

Rect ColorPicker::hueBarRect() const {
    auto* rt = const_cast<ColorPicker*>(this)->getComponent<RectTransform>();
    if (!rt) return {};
    Rect r = rt->screenRect();
    float bar = r.width * kHueBarShare;
    r.x += r.width - bar;
    r.width = bar;
    return r;
}

void ColorPicker::onPointerDown(const PointerEventData& e) {
    Rect area = areaRect(), bar = hueBarRect();
    // The region holds until the next press, so a drag that slides off the area keeps steering the
    // area, clamped at its edge.
    dragging_ = area.contains(e.position) ? Region::Area : bar.contains(e.position) ? Region::HueBar : Region::None;
    pick(e.position);
}

void ColorPicker::pick(Vec2 screen) {
    Rect r = dragging_ == Region::Area ? areaRect() : hueBarRect();
    if (dragging_ == Region::None || r.width <= 0 || r.height <= 0) return;
    // Starts from hsv_ and not from the colour, so the part not being picked survives even where
    // the colour cannot express it. Moving the hue on a grey leaves the colour equal and the
    // listeners unbothered, yet the new hue is still stored below.
    Hsv next = hsv_;
    Vec2 n = normalizedIn(r, screen);
    if (dragging_ == Region::Area)
        next.s = n.x, next.v = n.y;
    else
        next.h = std::min(n.y, 0.9999f);
    Color c = fromHsv(next);
    c.a = currentColor().a;
    if (!(c == currentColor())) setCurrentColor(c);
    hsv_ = next;  // the picked hue stays, also on a grey that has none of its own
}

}  // namespace engine
