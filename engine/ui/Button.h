#pragma once
// A push button: a press and release over it is a click.
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UIEvent<> onClick;

    // The picture on the button's own object.
    Image* image() const { return getComponent<Image>(); }
    void onPointerClick(const PointerEventData&) override {
        if (usable()) onClick.invoke();
    }
};

}  // namespace engine
