/*
 * Draws small RGBA pictures in memory out of rectangles, discs and convex polygons. Each drawing
 * function makes its own Canvas, paints it from back to front and hands the pixels out with
 * take(), so no state is shared between calls. The shapes all end in Canvas::set, which clips and
 * blends, and a later shape covers an earlier one: the order of calls is part of the picture.
 * Positions are mostly fractions of the requested size, with y growing downwards. menuPictures()
 * runs these functions with fixed sizes and colours and gives each result its name.
 */
#include "tools/pictures/PictureKit.h"

#include <algorithm>
#include <cmath>

namespace tools::pictures {

namespace {
constexpr float pi = 3.14159265f;

class Canvas {
public:
    Canvas(int w, int h) {
        pic_.width = w;
        pic_.height = h;
        // Four bytes a pixel, rows from the top, starting as transparent black: whatever no shape
        // touches stays transparent. The sizes must not be negative, as the casts would turn them
        // into huge counts.
        pic_.rgba.assign(size_t(w) * size_t(h) * 4, 0);
    }
    int w() const { return pic_.width; }
    int h() const { return pic_.height; }
    void set(int x, int y, Rgba c) {
        // Shapes may reach past the picture: pixels outside are dropped here, and avatar() relies
        // on it to cut off its shoulders.
        if (x < 0 || y < 0 || x >= w() || y >= h()) return;
        uint8_t* p = &pic_.rgba[(size_t(y) * size_t(w()) + size_t(x)) * 4];
        // The colour is weighted by its own alpha alone: 255 replaces the pixel, 0 leaves it as it
        // was. Green 180 at alpha 160 over an opaque 48 gives 48 * 0.373 + 180 * 0.627, stored as
        // 130.
        const float a = c.a / 255.0f;
        p[0] = uint8_t(p[0] * (1 - a) + c.r * a);
        p[1] = uint8_t(p[1] * (1 - a) + c.g * a);
        p[2] = uint8_t(p[2] * (1 - a) + c.b * a);
        // Alpha only grows: an opaque pixel stays opaque and a transparent one takes the colour's
        // alpha. So no shape can cut a hole back to transparency.
        p[3] = uint8_t(std::min(255.0f, p[3] + c.a * (1 - p[3] / 255.0f)));
    }
    // The right and bottom edges are exclusive, so two rectangles sharing an edge do not overlap,
    // and swapped or equal corners draw nothing.
    void rect(int x0, int y0, int x1, int y1, Rgba c) {
        for (int y = std::max(0, y0); y < std::min(h(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w(), x1); ++x) set(x, y, c);
    }
    void circle(float cx, float cy, float r, Rgba c) {
        // One pixel more on each side, because int() cuts towards zero and could miss the rim; the
        // distance test below drops the surplus.
        for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
            for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
                // Measured from the pixel's centre, hence the half. With size 32, centre 16 and
                // radius 16, pixel (0, 15) is 15.5 across and 0.5 up from the centre, so it is in,
                // and the disc reaches the picture's edge.
                float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                if (dx * dx + dy * dy <= r * r) set(x, y, c);
            }
    }
    // Rows from the top: a vertical blend from `top` to `bottom` over [y0, y1).
    void gradient(int y0, int y1, Rgba top, Rgba bottom) {
        for (int y = y0; y < y1; ++y) {
            // Divided by the rows less one, so the first row is exactly `top` and the last exactly
            // `bottom`; a single row would divide by zero and takes `top`.
            float t = y1 > y0 + 1 ? float(y - y0) / float(y1 - y0 - 1) : 0;
            Rgba c{uint8_t(top.r + (bottom.r - top.r) * t), uint8_t(top.g + (bottom.g - top.g) * t),
                   uint8_t(top.b + (bottom.b - top.b) * t), 255};
            rect(0, y, w(), y + 1, c);
        }
    }
    // A filled convex polygon given in pixel coordinates.
    void polygon(const std::vector<std::pair<float, float>>& pts, Rgba c) {
        float minY = 1e9f, maxY = -1e9f;
        for (auto& p : pts) minY = std::min(minY, p.second), maxY = std::max(maxY, p.second);
        for (int y = int(minY); y <= int(maxY); ++y) {
            // For each row, the leftmost and rightmost places where an edge crosses the row's
            // centre line. Everything between them is filled, which is why the shape must be
            // convex and its points listed in order round the outline.
            float fy = y + 0.5f, lo = 1e9f, hi = -1e9f;
            for (size_t i = 0; i < pts.size(); ++i) {
                auto a = pts[i], b = pts[(i + 1) % pts.size()];
                // One end counts as on the line and the other does not, so a corner lying on it is
                // not missed, and a level edge never passes, which keeps the division below from
                // being by zero.
                if ((a.second <= fy && b.second > fy) || (b.second <= fy && a.second > fy)) {
                    float x = a.first + (fy - a.second) / (b.second - a.second) * (b.first - a.first);
                    lo = std::min(lo, x), hi = std::max(hi, x);
                }
            }
            // Takes the pixels whose centres lie between the crossings: 2.2 to 5.7 fills pixels 2
            // to 5. A row without crossings keeps lo above hi and draws nothing.
            for (int x = int(std::ceil(lo - 0.5f)); x <= int(std::floor(hi - 0.5f)); ++x) set(x, y, c);
        }
    }
    // Moves the pixels out, so it must be the last call on a canvas.
    engine::Picture take() { return std::move(pic_); }

private:
    engine::Picture pic_;
};

// `s` is the number of pixels per unit: the truck is 3.4 units long and 1.1 high, so callers can
// work out the room it needs.
void drawTruck(Canvas& c, float x, float y, float s, Rgba cab) {
    // Side view facing right: trailer box, cab, window, wheels. (x, y) is the ground point below the rear.
    Rgba trailer{230, 230, 235};
    c.rect(int(x), int(y - 1.1f * s), int(x + 2.6f * s), int(y - 0.25f * s), trailer);
    c.rect(int(x + 2.65f * s), int(y - 0.95f * s), int(x + 3.4f * s), int(y - 0.25f * s), cab);
    c.rect(int(x + 3.0f * s), int(y - 0.85f * s), int(x + 3.3f * s), int(y - 0.6f * s), {150, 200, 240});
    Rgba tyre{30, 30, 30}, hub{170, 170, 170};
    // Drawn after the bodies, whose undersides are 0.25 units up, so the wheels cover their lower
    // edge. A centre 0.2 up with radius 0.2 makes each tyre touch y exactly.
    for (float wx : {0.35f, 0.75f, 2.2f, 2.95f, 3.2f}) {
        c.circle(x + wx * s, y - 0.2f * s, 0.2f * s, tyre);
        c.circle(x + wx * s, y - 0.2f * s, 0.08f * s, hub);
    }
}
}  // namespace

engine::Picture roadScene(int width, int height, int timeOfDay, Rgba truckColour) {
    struct Sky {
        Rgba top, bottom, ground;
    };
    // One row for each time of day, in the order of `timeOfDay`.
    const Sky skies[] = {
        {{120, 180, 240}, {250, 220, 170}, {90, 150, 70}},  {{60, 140, 230}, {170, 215, 250}, {80, 160, 60}},
        {{60, 60, 140}, {250, 140, 60}, {70, 110, 50}},     {{30, 30, 80}, {150, 90, 120}, {40, 70, 40}},
        {{5, 10, 30}, {30, 40, 80}, {20, 40, 25}},
    };
    // A time outside 0 to 4 takes the nearest row's colours: 7 gets the night sky.
    const Sky& sky = skies[std::clamp(timeOfDay, 0, 4)];
    Canvas c(width, height);
    // Multiplied before dividing, as whole-number division would otherwise lose the fraction: 360
    // rows put the horizon at 198.
    const int horizon = height * 55 / 100;
    c.gradient(0, horizon, sky.top, sky.bottom);
    c.rect(0, horizon, width, height, sky.ground);
    // From dusk on a small pale disc at the right; before that a yellow one at the left, lower
    // with each step: rows 43, 79 and 115 at a height of 360.
    if (timeOfDay >= 3)
        c.circle(width * 0.8f, height * 0.18f, height * 0.06f, {240, 240, 220});
    else
        c.circle(width * 0.2f, height * (0.12f + 0.1f * timeOfDay), height * 0.08f, {255, 230, 120});
    // Hills and the road.
    for (int i = 0; i < 5; ++i)
        c.circle(width * (0.1f + 0.22f * i), float(horizon) + height * 0.05f, height * 0.12f,
                 {uint8_t(sky.ground.r * 0.8f), uint8_t(sky.ground.g * 0.8f), uint8_t(sky.ground.b * 0.8f)});
    // The hills reach down to 72% of the height too (55 for the horizon, 5 for the centre, 12 for
    // the radius), so the road starts where they end.
    const int roadTop = height * 72 / 100, roadBottom = height * 92 / 100;
    c.rect(0, roadTop, width, roadBottom, {60, 60, 65});
    // Dashes half as long as their spacing: 640 pixels give eight of 40, one every 80. A width
    // from 1 to 7 would make the step zero and the loop endless, so pictures must be at least 8
    // wide.
    for (int x = 0; x < width; x += width / 8) c.rect(x, (roadTop + roadBottom) / 2 - 2, x + width / 16, (roadTop + roadBottom) / 2 + 2, {240, 220, 90});
    // After the dashes, so the truck hides those behind it. The wheels stand on the road's middle
    // line, and at 360 high the scale is 90, a truck of 306 pixels.
    drawTruck(c, width * 0.25f, float(roadTop + (roadBottom - roadTop) / 2), height * 0.25f, truckColour);
    return c.take();
}

engine::Picture flag(Flag which, int width, int height) {
    Canvas c(width, height);
    switch (which) {
        case Flag::Portugues: {
            c.rect(0, 0, width, height, {0, 150, 60});
            float cx = width / 2.0f, cy = height / 2.0f;
            c.polygon({{cx, height * 0.1f}, {width * 0.92f, cy}, {cx, height * 0.9f}, {width * 0.08f, cy}}, {250, 215, 0});
            c.circle(cx, cy, height * 0.22f, {20, 40, 130});
            c.rect(int(cx - height * 0.22f), int(cy - 2), int(cx + height * 0.22f), int(cy + 2), {250, 250, 250});
            break;
        }
        case Flag::English: {
            c.rect(0, 0, width, height, {20, 40, 120});
            // Half the thickness of the white cross, and the whole thickness of the red one:
            // height 80 gives 16, so white arms of 32 and red ones of 16. The minimum of 2 keeps t
            // / 2 from becoming zero and losing the red.
            const int t = std::max(2, height / 5);
            c.rect(0, height / 2 - t, width, height / 2 + t, {250, 250, 250});
            c.rect(width / 2 - t, 0, width / 2 + t, height, {250, 250, 250});
            // Both white bars come before both red ones; a white bar drawn later would cut the red
            // cross at the middle.
            c.rect(0, height / 2 - t / 2, width, height / 2 + t / 2, {200, 20, 40});
            c.rect(width / 2 - t / 2, 0, width / 2 + t / 2, height, {200, 20, 40});
            break;
        }
        case Flag::Spanish:
            c.rect(0, 0, width, height, {200, 20, 30});
            // The middle half of the height, leaving a quarter above and below: rows 20 to 59 of
            // 80.
            c.rect(0, height / 4, width, height * 3 / 4, {250, 200, 0});
            break;
    }
    return c.take();
}

engine::Picture avatar(int size, Rgba background, Rgba shirt) {
    Canvas c(size, size);
    c.circle(size / 2.0f, size / 2.0f, size / 2.0f, background);
    // Centred below the bottom edge, so just the top of the disc shows, as shoulders: at size 128
    // it begins near row 81.
    c.circle(size / 2.0f, size * 1.05f, size * 0.42f, shirt);
    c.circle(size / 2.0f, size * 0.4f, size * 0.2f, {240, 200, 160});
    return c.take();
}

engine::Picture logo(int size, Rgba background, Rgba mark, int points) {
    Canvas c(size, size);
    c.rect(0, 0, size, size, background);
    const float cx = size / 2.0f, r = size * 0.42f;
    std::vector<std::pair<float, float>> star;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the full and the half radius, pi / points apart. Starting at
        // -pi / 2 puts the first spike straight up, as y grows downwards; 4 points give 8 corners,
        // 45 degrees apart.
        float a = pi * i / points - pi / 2, rr = i % 2 ? r * 0.5f : r;
        star.push_back({cx + rr * std::cos(a), cx + rr * std::sin(a)});
    }
    // The star is not convex: draw it as triangles from the centre.
    for (size_t i = 0; i < star.size(); ++i) c.polygon({{cx, cx}, star[i], star[(i + 1) % star.size()]}, mark);
    c.circle(cx, cx, r * 0.25f, background);
    return c.take();
}

engine::Picture truck(int width, int height, Rgba cab, Rgba background) {
    Canvas c(width, height);
    c.rect(0, 0, width, height, background);
    c.rect(0, height * 85 / 100, width, height, {70, 70, 75});
    // The tighter of the two limits, so the truck fits both ways with a margin. At 256 by 128 the
    // width decides: 67.4 against 98.5, a truck about 229 pixels long, starting at 13.
    const float s = std::min(width / 3.8f, height / 1.3f);
    drawTruck(c, (width - 3.4f * s) / 2, height * 0.88f, s, cab);
    return c.take();
}

engine::Picture trailer(int width, int height, Rgba box, int bodies) {
    Canvas c(width, height);
    c.rect(0, 0, width, height, {210, 225, 240});
    c.rect(0, height * 85 / 100, width, height, {70, 70, 75});
    // Side view facing right: each body a box over two rear axles, joined by a short bar; the kingpin at the right.
    const float ground = height * 0.88f, s = height / 1.6f, gap = 0.15f * s;
    // What is left after a margin of 0.1 s at each end and the gaps, shared equally. At 256 by 128
    // with two bodies, s is 80 and the gap 12: (256 - 16 - 12) / 2 = 114, so the boxes run from 8
    // to 122 and from 134 to 248.
    const float length = (width - 0.2f * s - gap * float(bodies - 1)) / float(bodies);
    Rgba tyre{30, 30, 30}, hub{170, 170, 170};
    for (int i = 0; i < bodies; ++i) {
        const float x = 0.1f * s + float(i) * (length + gap);
        c.rect(int(x), int(ground - 1.1f * s), int(x + length), int(ground - 0.35f * s), box);
        // Offsets from the body's left end in units of s, not of its length, so a shorter body
        // keeps the same wheels.
        for (float wx : {0.18f, 0.38f}) {
            c.circle(x + wx * s, ground - 0.2f * s, 0.2f * s, tyre);
            c.circle(x + wx * s, ground - 0.2f * s, 0.08f * s, hub);
        }
    }
    return c.take();
}

engine::Picture padlock(int size) {
    Canvas c(size, size);
    const Rgba steel{200, 205, 215}, body{235, 180, 40}, keyhole{60, 45, 20};
    // The shackle: the upper half of a ring above the body.
    const float cx = size / 2.0f, cy = size * 0.45f, outer = size * 0.30f, inner = size * 0.19f;
    // Drawn pixel by pixel rather than as two discs: the inside has to stay transparent, and
    // painting over the steel could not bring that back.
    for (int y = 0; y < int(cy); ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy, d2 = dx * dx + dy * dy;
            if (d2 <= outer * outer && d2 >= inner * inner) c.set(x, y, steel);
        }
    // Straight legs as wide as the ring, carrying it from its centre line down to the top of the
    // body.
    c.rect(int(cx - outer), int(cy), int(cx - inner), int(size * 0.5f), steel);
    c.rect(int(cx + inner), int(cy), int(cx + outer), int(size * 0.5f), steel);
    c.rect(int(size * 0.14f), int(size * 0.5f), int(size * 0.86f), int(size * 0.94f), body);
    c.circle(cx, size * 0.66f, size * 0.07f, keyhole);
    c.rect(int(cx - size * 0.03f), int(size * 0.66f), int(cx + size * 0.03f), int(size * 0.82f), keyhole);
    return c.take();
}

engine::Picture wheel(int size, int slots) {
    Canvas c(size, size);
    const Rgba colours[] = {{230, 60, 60}, {250, 200, 40}, {60, 170, 80}, {60, 120, 230}};
    // One pixel less than half, so the rim stays clear of the picture's edge.
    const float cx = size / 2.0f, r = size / 2.0f - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cx;
            if (dx * dx + dy * dy > r * r) continue;
            // Angle clockwise from the top, so slice k is centred k slices clockwise of the pointer.
            float a = std::atan2(dx, -dy) * 180 / pi + 180.0f / float(slots);
            // atan2 gives -180 to 180 and fmod keeps the sign, so whole turns are added first.
            // With 8 slots the left side is -90 + 22.5 = -67.5, which becomes 292.5 and falls in
            // slice 6; the top is 22.5, in slice 0.
            a = std::fmod(a + 720.0f, 360.0f);
            // The remainder guards against rounding at the very end of the turn, which could give
            // `slots` itself.
            int slice = int(a / (360.0f / float(slots))) % slots;
            // Four colours in rotation, so 8 slots go round twice. A count one above a multiple of
            // four, such as 5, would give the last slice the same colour as slice 0 beside it.
            c.set(x, y, colours[slice % 4]);
        }
    c.circle(cx, cx, size * 0.08f, {250, 250, 250});
    return c.take();
}

engine::Picture pointer(int size) {
    Canvas c(size, size);
    c.polygon({{size * 0.1f, size * 0.1f}, {size * 0.9f, size * 0.1f}, {size * 0.5f, size * 0.95f}}, {250, 250, 250});
    return c.take();
}

engine::Picture dot(int size) {
    Canvas c(size, size);
    c.circle(size / 2.0f, size / 2.0f, size / 2.0f, {255, 255, 255});
    return c.take();
}

engine::Picture handbrake(int size, bool applied) {
    Canvas c(size, size);
    const Rgba mark = applied ? Rgba{230, 50, 40} : Rgba{150, 155, 165};
    const float m = size / 2.0f;
    c.circle(m, m, size * 0.48f, mark);
    c.circle(m, m, size * 0.40f, {0, 0, 0, 0});
    c.circle(m, m, size * 0.40f, {25, 28, 34});
    // A "P": the stem, and a bowl cut out of a disc.
    c.rect(int(size * 0.36f), int(size * 0.24f), int(size * 0.46f), int(size * 0.76f), mark);
    c.circle(size * 0.52f, size * 0.38f, size * 0.15f, mark);
    c.circle(size * 0.52f, size * 0.38f, size * 0.06f, {25, 28, 34});
    // Squares off the left of the small hole up to the stem, so the bowl's opening is flat on that
    // side.
    c.rect(int(size * 0.46f), int(size * 0.32f), int(size * 0.52f), int(size * 0.44f), {25, 28, 34});
    return c.take();
}

engine::Picture ignition(int size, bool on) {
    Canvas c(size, size);
    const Rgba mark = on ? Rgba{60, 200, 90} : Rgba{150, 155, 165}, back{25, 28, 34};
    const float m = size / 2.0f;
    c.circle(m, m, size * 0.48f, back);
    // The power sign: a ring open at the top with a bar through the gap.
    c.circle(m, m * 1.08f, size * 0.32f, mark);
    c.circle(m, m * 1.08f, size * 0.22f, back);
    // Erases the top of the ring in the background colour. It must come before the bar, which is
    // narrower and leaves a gap of 0.07 of the size on each side.
    c.rect(int(m - size * 0.12f), int(size * 0.12f), int(m + size * 0.12f), int(size * 0.45f), back);
    c.rect(int(m - size * 0.05f), int(size * 0.14f), int(m + size * 0.05f), int(size * 0.52f), mark);
    return c.take();
}

engine::Picture smiley(int size, int mood) {
    Canvas c(size, size);
    const float cx = size / 2.0f, r = size * 0.46f;
    c.circle(cx, cx, r, {250, 205, 40});
    const float eyeY = size * 0.38f, eyeX = size * 0.17f, eyeR = size * 0.07f;
    // Mood 3 winks: its right eye is a bar.
    c.circle(cx - eyeX, eyeY, eyeR, {60, 40, 20});
    if (mood == 3)
        c.rect(int(cx + eyeX - eyeR), int(eyeY - 2), int(cx + eyeX + eyeR), int(eyeY + 2), {60, 40, 20});
    else
        c.circle(cx + eyeX, eyeY, eyeR, {60, 40, 20});
    const float mouthY = size * 0.66f, half = size * 0.22f;
    for (int x = int(cx - half); x <= int(cx + half); ++x) {
        const float u = (x - cx) / half;  // -1 to 1 across the mouth
        // A parabola: zero at the corners of the mouth and deepest in the middle. Rows grow
        // downwards, so a positive bend is a smile: at size 64 the ends are at row 42 and the
        // middle at 48, or at 35 when sad.
        float bend = size * 0.10f * (1 - u * u);
        if (mood == 1) bend = -bend;  // sad
        if (mood == 4) bend = 0;      // flat
        const int y = int(mouthY + bend);
        c.rect(x, y - 2, x + 1, y + 2, {60, 40, 20});
        if (mood == 2) c.rect(x, int(mouthY), x + 1, y, {150, 30, 30});  // laughing: the open mouth filled
    }
    if (mood == 5) c.circle(cx, mouthY, size * 0.09f, {60, 40, 20});  // surprised
    return c.take();
}

engine::Picture rimCard(int size) {
    Canvas c(size, size);
    c.rect(0, 0, size, size, {38, 48, 62});
    const float m = size / 2.0f;
    c.circle(m, m, size * 0.44f, {20, 20, 22});
    c.circle(m, m, size * 0.30f, {200, 204, 212});
    c.circle(m, m, size * 0.24f, {150, 155, 165});
    for (int k = 0; k < 5; ++k) {
        // (dx, dy) points along the spoke, clockwise from the top, and (-dy, dx) across it; w is
        // half the spoke's width. For k = 0 that is (0, -1), a spoke straight up.
        const float a = 2 * pi * float(k) / 5, dx = std::sin(a), dy = -std::cos(a), w = size * 0.035f;
        // The spoke starts inside the hub's radius of 0.08, so the hub drawn last hides its inner
        // end, and it stops short of the rim's 0.30.
        const float r0 = size * 0.07f, r1 = size * 0.29f;
        c.polygon({{m + dx * r0 - dy * w, m + dy * r0 + dx * w},
                   {m + dx * r1 - dy * w, m + dy * r1 + dx * w},
                   {m + dx * r1 + dy * w, m + dy * r1 - dx * w},
                   {m + dx * r0 + dy * w, m + dy * r0 - dx * w}},
                  {225, 228, 235});
    }
    c.circle(m, m, size * 0.08f, {90, 95, 105});
    return c.take();
}

engine::Picture accessory(Accessory which, int size) {
    Canvas c(size, size);
    c.rect(0, 0, size, size, {38, 48, 62});
    const Rgba chrome{205, 210, 218}, dark{40, 40, 46}, blue{50, 90, 190}, amber{255, 150, 20};
    // `f` turns a fraction into whole pixels for rect, 0.15 of 128 being 19; `at` keeps the
    // fractions for polygon corners.
    const auto f = [size](float v) { return int(v * float(size)); };
    const auto at = [size](float x, float y) { return std::pair<float, float>{x * float(size), y * float(size)}; };
    switch (which) {
        case Accessory::RoofHorns:
            c.rect(f(0.15f), f(0.62f), f(0.85f), f(0.70f), dark);
            c.polygon({at(0.12f, 0.38f), at(0.80f, 0.44f),
                       at(0.80f, 0.52f), at(0.12f, 0.60f)},
                      chrome);
            c.polygon({at(0.25f, 0.22f), at(0.86f, 0.28f),
                       at(0.86f, 0.34f), at(0.25f, 0.40f)},
                      chrome);
            break;
        case Accessory::SunVisor:
            c.rect(f(0.08f), f(0.40f), f(0.92f), f(0.48f), blue);
            c.polygon({at(0.08f, 0.48f), at(0.92f, 0.48f),
                       at(0.86f, 0.62f), at(0.14f, 0.62f)},
                      blue);
            // The one translucent shape here: the card's background shows through the glass.
            c.rect(f(0.20f), f(0.64f), f(0.80f), f(0.80f), {140, 180, 215, 160});
            break;
        case Accessory::BullBar:
            c.rect(f(0.10f), f(0.30f), f(0.90f), f(0.37f), chrome);
            c.rect(f(0.10f), f(0.66f), f(0.90f), f(0.73f), chrome);
            // The uprights run from the top of the upper tube to the bottom of the lower one, so
            // they join both without a gap.
            for (float x : {0.18f, 0.38f, 0.58f, 0.78f}) c.rect(f(x), f(0.30f), f(x + 0.05f), f(0.73f), chrome);
            break;
        case Accessory::Beacon:
            c.rect(f(0.25f), f(0.66f), f(0.75f), f(0.74f), dark);
            c.circle(float(size) * 0.5f, float(size) * 0.62f, float(size) * 0.20f, amber);
            c.rect(f(0.25f), f(0.62f), f(0.75f), f(0.66f), amber);
            c.circle(float(size) * 0.44f, float(size) * 0.52f, float(size) * 0.05f, {255, 230, 160});
            break;
        case Accessory::Mirrors:
            for (float x : {0.12f, 0.66f}) {
                c.rect(f(x), f(0.25f), f(x + 0.20f), f(0.70f), dark);
                c.rect(f(x + 0.02f), f(0.27f), f(x + 0.18f), f(0.68f), {150, 175, 200});
            }
            // Spans exactly from the left mirror's inner edge, 0.12 + 0.20, to the right one's at
            // 0.66.
            c.rect(f(0.32f), f(0.45f), f(0.66f), f(0.49f), dark);
            break;
    }
    return c.take();
}

// The names become file names, with the extension added by the generator, so each must be unique
// or a later picture would replace an earlier one.
std::vector<NamedPicture> menuPictures() {
    std::vector<NamedPicture> out;
    const Rgba truckColours[] = {{200, 40, 40}, {40, 90, 200}, {240, 180, 30}, {40, 150, 70}, {120, 60, 160}};
    // The index picks both the time of day and the truck's colour: road0 is a red truck in the
    // morning, road4 a purple one at night.
    for (int i = 0; i < 5; ++i) out.push_back({"road" + std::to_string(i), roadScene(640, 360, i, truckColours[i])});
    out.push_back({"flag_pt", flag(Flag::Portugues, 120, 80)});
    out.push_back({"flag_en", flag(Flag::English, 120, 80)});
    out.push_back({"flag_es", flag(Flag::Spanish, 120, 80)});
    const Rgba backs[] = {{90, 140, 200}, {200, 120, 90}, {110, 180, 120}, {180, 110, 190}};
    for (int i = 0; i < 4; ++i) out.push_back({"avatar" + std::to_string(i), avatar(128, backs[i], truckColours[i])});
    // The backgrounds are taken in reverse, so an avatar and a logo of the same number differ in
    // colour; the spikes go from 4 to 7.
    for (int i = 0; i < 4; ++i) out.push_back({"logo" + std::to_string(i), logo(128, backs[3 - i], {250, 250, 250}, 4 + i)});
    for (int i = 0; i < 3; ++i) out.push_back({"truck" + std::to_string(i), truck(256, 128, truckColours[i], {210, 225, 240})});
    // Shown before the player picks anything.
    out.push_back({"blank_avatar", avatar(128, {70, 78, 90}, {110, 118, 130})});
    out.push_back({"blank_logo", logo(128, {70, 78, 90}, {110, 118, 130}, 5)});
    const Rgba trailerColours[] = {{230, 230, 235}, {200, 160, 60}, {90, 140, 200}};
    for (int i = 0; i < 3; ++i) out.push_back({"trailer" + std::to_string(i), trailer(256, 128, trailerColours[i], i == 2 ? 2 : 1)});
    out.push_back({"blank_truck", truck(256, 128, {110, 118, 130}, {70, 78, 90})});
    out.push_back({"wheel", wheel(512, 8)});
    out.push_back({"pointer", pointer(64)});
    out.push_back({"dot", dot(32)});
    out.push_back({"padlock", padlock(128)});
    // The driving HUD's handbrake and ignition indicators, each released or off first.
    out.push_back({"handbrake_off", handbrake(96, false)});
    out.push_back({"handbrake_on", handbrake(96, true)});
    out.push_back({"ignition_off", ignition(96, false)});
    out.push_back({"ignition_on", ignition(96, true)});
    // The lobby: a room's free and taken places, and the chat's smileys (their index is their sprite number).
    out.push_back({"seat_empty", avatar(64, {60, 66, 76}, {95, 100, 110})});
    out.push_back({"seat_member", avatar(64, {40, 120, 70}, {240, 200, 60})});
    for (int i = 0; i < 6; ++i) out.push_back({"smiley" + std::to_string(i), smiley(64, i)});
    // The workshop cards.
    out.push_back({"aro_card", rimCard(128)});
    out.push_back({"acessorio_buzina", accessory(Accessory::RoofHorns, 128)});
    out.push_back({"acessorio_quebrasol", accessory(Accessory::SunVisor, 128)});
    out.push_back({"acessorio_quebramato", accessory(Accessory::BullBar, 128)});
    out.push_back({"acessorio_sinalizador", accessory(Accessory::Beacon, 128)});
    out.push_back({"acessorio_retrovisores", accessory(Accessory::Mirrors, 128)});
    return out;
}

}  // namespace tools::pictures
