#pragma once
// The widget panel of the DesktopFilePicker's file browser: a full-screen shade that keeps fingers off the
// game, and a window with the folder, a path field (a typed folder opens on Return), a page of entries (the
// mouse wheel and the page buttons move through them; the selected one is lit), Up, a choice between the
// kind asked for and every file, and Cancel. Escape cancels, Return opens the selected entry, the arrow
// keys move the selection. It follows the picker's browser every frame.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {

class DesktopFilePicker;

class FileBrowserPanel : public Component {
public:
    static constexpr int entriesPerPage = 12;
    // Entries the wheel moves per notch.
    static constexpr int wheelRows = 3;

    // Builds the widgets under the panel's own object (a canvas or inside one).
    void build();
    void update() override;

    GameObject* shade() const { return shade_.get(); }
    Button* upButton() const { return up_.get(); }
    Button* cancelButton() const { return cancel_.get(); }
    Button* showAllButton() const { return showAll_.get(); }
    Text* folderLabel() const { return folderLabel_.get(); }
    Text* errorLabel() const { return errorLabel_.get(); }
    InputField* pathField() const { return pathField_.get(); }
    GameObject* window() const { return window_.get(); }
    // The entry buttons of the page shown, with their labels.
    std::vector<Button*> entryButtons() const;
    std::vector<Text*> entryLabels() const;
    // Index of the first entry shown.
    int firstShown() const { return first_; }

private:
    DesktopFilePicker* picker() const;
    bool widgetsAlive() const;
    void buildEntries();
    void buildButtons();
    void handleKeys(DesktopFilePicker& picker);
    void scrollBy(int rows);
    void keepSelectionShown();
    void show(DesktopFilePicker& picker);
    void pressEntry(size_t slot);

    Ref<GameObject> shade_;
    Ref<GameObject> window_;
    Ref<Text> folderLabel_;
    Ref<Text> errorLabel_;
    Ref<InputField> pathField_;
    Ref<Button> up_;
    Ref<Button> showAll_;
    Ref<Text> showAllLabel_;
    Ref<Button> prev_;
    Ref<Button> next_;
    Ref<Button> cancel_;
    std::vector<Ref<Button>> entryButtons_;
    std::vector<Ref<Text>> entryLabels_;
    std::string shownFolder_;
    int first_ = 0;
    bool pathEnded_ = false;  // the path field's edit ended this frame
};

}  // namespace engine
