#include "bench/SpinnerComponents.h"

namespace bench {
namespace {
class Spinner : public engine::Component {
public:
    int count = 0;
    void update() override { ++count; }
};
class Idle : public engine::Component {};
}  // namespace

void addSpinner(engine::GameObject& object) { object.addComponent<Spinner>(); }
void addIdle(engine::GameObject& object) { object.addComponent<Idle>(); }

}  // namespace bench
