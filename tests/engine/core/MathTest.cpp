/*
 * Checks rotations, interpolation, noise and affine matrices against known values, and the seeded
 * generator against a twin with the same seed. Each test stands alone, and float results are
 * mostly compared within a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Math, EulerRoundTrips) {
    struct Row {
        Vec3 in, out;
    };
    // Angles come back in the range from 0 up to 360, whatever was put in: 1530 is four full turns
    // plus 90, so it reads 90, and -10 reads 350.
    for (Row r : {Row{{0, 350, 0}, {0, 350, 0}}, Row{{0, 0, 1530}, {0, 0, 90}}, Row{{30, 45, 60}, {30, 45, 60}},
                  Row{{-10, 0, 0}, {350, 0, 0}}, Row{{0, -90, 0}, {0, 270, 0}}, Row{{0, 720, 0}, {0, 0, 0}}}) {
        Vec3 e = Quat::euler(r.in).eulerAngles();
        EXPECT_NEAR(e.x, r.out.x, 1e-3) << r.in.x << "," << r.in.y << "," << r.in.z;
        EXPECT_NEAR(e.y, r.out.y, 1e-3);
        EXPECT_NEAR(e.z, r.out.z, 1e-3);
    }
}

TEST(Math, EulerAppliesZThenXThenY) {
    Quat q = Quat::euler(90, 90, 0);
    // A product applies its right factor first, so X turns before Y. Forward goes to (0, -1, 0)
    // about X, and the Y turn leaves it there; the opposite order would end at (1, 0, 0), so the
    // check tells the two apart.
    Quat expected = Quat::euler(0, 90, 0) * Quat::euler(90, 0, 0);
    Vec3 v = q * Vec3::forward(), u = expected * Vec3::forward();
    EXPECT_NEAR(v.x, u.x, 1e-5);
    EXPECT_NEAR(v.y, u.y, 1e-5);
    EXPECT_NEAR(v.z, u.z, 1e-5);
    // Left-handed: a turn of +90 about Y takes forward (Z) to right (X).
    Vec3 r = Quat::euler(0, 90, 0) * Vec3::forward();
    EXPECT_NEAR(r.x, 1, 1e-6);
    EXPECT_NEAR(r.z, 0, 1e-6);
}

TEST(Math, LookRotationAndInterpolationsClamp) {
    Quat q = Quat::lookRotation({1, 0, 0});
    EXPECT_NEAR(q.eulerAngles().y, 90, 1e-3);
    Quat a = Quat::identity(), b = Quat::euler(0, 90, 0);
    EXPECT_NEAR(Quat::slerp(a, b, 0.5f).eulerAngles().y, 45, 1e-3);
    // A factor of 2 counts as 1 and a factor of -1 as 0, so neither call turns past its end
    // points.
    EXPECT_NEAR(Quat::slerp(a, b, 2.0f).eulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(Quat::nlerp(a, b, -1.0f).eulerAngles().y, 0, 1e-3);
}

TEST(Math, HelpersAndNoise) {
    EXPECT_EQ(math::clamp(5, 0, 3), 3);
    EXPECT_FLOAT_EQ(math::lerp(0, 10, 1.5f), 10);
    // Ties go to the even neighbour: 2.5 gives 2, while 3.5 gives 4.
    EXPECT_FLOAT_EQ(math::roundToEven(2.5f), 2);
    EXPECT_FLOAT_EQ(math::roundToEven(3.5f), 4);
    float v = 0;
    float x = 0;
    // v carries the speed from one call to the next and must not be reset inside the loop. The 200
    // steps of 0.02 make 4 seconds, over 13 times the smoothing time of 0.3.
    for (int i = 0; i < 200; ++i) x = math::smoothDamp(x, 10, v, 0.3f, 0.02f);
    EXPECT_NEAR(x, 10, 1e-2);
    // The bounds start the wrong way round so that samples between 0 and 1 pull them into place.
    float lo = 1, hi = 0;
    for (int i = 0; i < 1000; ++i) {
        float n = math::perlinNoise(float(i) * 0.37f, float(i) * 0.11f);
        lo = std::min(lo, n);
        hi = std::max(hi, n);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_GT(hi - lo, 0.3f);
    EXPECT_EQ(math::perlinNoise(1.5f, 2.5f), math::perlinNoise(1.5f, 2.5f));
}

TEST(Math, TransformPointRoundTrip) {
    // The scale differs on each axis, so transposing the rotation part alone would not invert this
    // matrix.
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), {2, 3, 4});
    Vec3 p{0.5f, -1, 7};
    Vec3 back = m.inverseAffine().transformPoint(m.transformPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    EXPECT_NEAR(back.z, p.z, 1e-4);
}

TEST(Random, SeededRangesAreInclusiveAndRepeatable) {
    Random a(7), b(7);
    bool sawLo = false, sawHi = false;
    // With three possible values, 500 draws make missing an end practically impossible, and the
    // fixed seed gives the same outcome on each run.
    for (int i = 0; i < 500; ++i) {
        int x = a.range(1, 3);
        EXPECT_EQ(x, b.range(1, 3));
        sawLo |= x == 1;
        sawHi |= x == 3;
        EXPECT_GE(x, 1);
        EXPECT_LE(x, 3);
    }
    EXPECT_TRUE(sawLo && sawHi);
}
