#pragma once
// Lambdas joined into one visitor for std::visit over a NetMessage.
namespace engine::net {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace engine::net
