#pragma once
// The room's chat. Messages and join notices go to the master client, which relays them to every player; each
// player appends what the master relays to the log. The author shown is the one the service stamped on the
// call the master answered, never the wire arguments, and only relays stamped as the current master's count.
// Text from players is shown as text (ShownText); the smiley tags go in afterwards.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/net/client/NetworkView.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace game {

class TChat : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> myScrollRect;
    engine::Ref<engine::InputField> TextSend;
    engine::Ref<engine::Text> TextChat;
    engine::Ref<engine::GameObject> FrameSmiley;
    // The typed shortcut of each smiley; the index is its picture in the log's sprite set.
    std::vector<std::string> ShortcutSmileys;
    bool isSelect = false;
    engine::Ref<engine::net::NetworkView> quorvexView;

    void awake() override;
    void update() override;

    void sendChatOfMasterViaBtn();
    void sendChatOfMaster(const std::string& msg);
    void ShowSmileys();
    void AddSmiley(int idSmiley);
    void SelectInputByClick() { isSelect = true; }
    void SendMsgConnection(const std::string& pse);

    // The remote calls' handlers, with the stamps the service gave the call.
    void sendChatMaster(const engine::net::CallInfo& info, bool master, const std::string& msg, const std::string& pse);
    void SendMsg(const engine::net::CallInfo& info, bool master, const std::string& msg, const std::string& pse);
    void SendMsgConnectionMaster(const engine::net::CallInfo& info, const std::string& pse);
    void SendMsgConnectionAll(const engine::net::CallInfo& info, const std::string& pse);

private:
    bool isMaster() const;
    bool fromMaster(const engine::net::CallInfo& info) const;
    std::string withSmileys(std::string msg) const;
    void append(const std::string& line);
    void focusInput(bool on);
};

}  // namespace game
