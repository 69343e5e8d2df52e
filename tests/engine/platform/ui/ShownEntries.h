#pragma once
// The names the file browser panel shows on its page, as the player reads them.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/ui/FileBrowserPanel.h"

namespace overlay_test {

inline std::vector<std::string> shownEntries(const engine::FileBrowserPanel& panel) {
    std::vector<std::string> out;
    const auto buttons = panel.entryButtons();
    const auto labels = panel.entryLabels();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->gameObject().activeInHierarchy()) out.push_back(labels[i]->text());
    return out;
}

}  // namespace overlay_test
