#include "bench/SpinnerComponents.h"

namespace bench {
namespace {
class Spinner : public engine::Component {
public:
    int count = 0;
    void update() override { ++count; }
};
class Idle : public engine::Component {};
// Waits on a long sequence and a long delayed call, as a busy scene's objects do.
class Waiter : public engine::Component {
public:
    void start() override {
        startSequence(wait());
        invoke("later", 1000, [] {});
    }

private:
    static engine::Sequence wait() { co_await engine::seconds(1000); }
};
}  // namespace

void addSpinner(engine::GameObject& object) { object.addComponent<Spinner>(); }
void addIdle(engine::GameObject& object) { object.addComponent<Idle>(); }
void addWaiter(engine::GameObject& object) { object.addComponent<Waiter>(); }

}  // namespace bench
