/*
 * Hands out a counter as a PlainBase, keeping its concrete type private here.
 */
#include "bench/PlainItems.h"

namespace bench {
namespace {
struct PlainSpinner : PlainBase {
    int count = 0;
    void update() override { ++count; }
};
}  // namespace

std::unique_ptr<PlainBase> makePlainSpinner() { return std::make_unique<PlainSpinner>(); }

}  // namespace bench
