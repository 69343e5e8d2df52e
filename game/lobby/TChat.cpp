/*
 * Sends chat lines and join notices through the room's master client and appends the relayed ones
 * to the log. A line goes from update or the send button through sendChatOfMaster to
 * sendChatMaster on the master, which calls SendMsg on the players; SendMsgConnection takes the
 * same two hops through its own pair of handlers. The isSelect flag decides whether the next
 * Return opens the input or sends its text.
 */
#include "game/lobby/TChat.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/net/client/NetClient.h"
#include "game/lobby/ShownText.h"

namespace game {

using engine::net::ArgumentType;
using engine::net::CallArgument;
using engine::net::CallInfo;
using engine::net::CallTarget;

namespace {
const std::string& text(const std::vector<CallArgument>& a, size_t i) { return std::get<std::string>(a[i]); }
}  // namespace

// Each name registered here must match the one passed to call. Without a view nothing is
// registered, and the sending methods do nothing while quorvexView is null.
void TChat::awake() {
    quorvexView = getComponent<engine::net::NetworkView>();
    if (!quorvexView) {
        engine::Log::warning("TChat on '", gameObject().name(), "' has no network view");
        return;
    }
    using T = ArgumentType;
    auto& v = *quorvexView;
    v.on("sendChatMaster", {T::Bool, T::String, T::String}, [this](const CallInfo& i, const auto& a) {
        sendChatMaster(i, std::get<bool>(a[0]), text(a, 1), text(a, 2));
    });
    v.on("SendMsg", {T::Bool, T::String, T::String},
         [this](const CallInfo& i, const auto& a) { SendMsg(i, std::get<bool>(a[0]), text(a, 1), text(a, 2)); });
    v.on("SendMsgConnectionMaster", {T::String},
         [this](const CallInfo& i, const auto& a) { SendMsgConnectionMaster(i, text(a, 0)); });
    v.on("SendMsgConnectionAll", {T::String},
         [this](const CallInfo& i, const auto& a) { SendMsgConnectionAll(i, text(a, 0)); });
}

bool TChat::isMaster() const {
    auto* client = engine().service<engine::net::NetClient>();
    return client && client->isMaster();
}

// The master stamp alone is not enough: the sender must also be the player the client's list marks
// as master now, so a former master's relay is refused once the role has moved. With no master
// listed the answer is false.
bool TChat::fromMaster(const CallInfo& info) const {
    auto* client = engine().service<engine::net::NetClient>();
    if (!client || !info.sender.master || !info.hasOrigin) return false;
    for (const auto& p : client->players())
        if (p.master) return p.actor == info.sender.actor;
    return false;
}

void TChat::sendChatOfMaster(const std::string& msg) {
    if (msg.empty() || !quorvexView) return;
    auto* client = engine().service<engine::net::NetClient>();
    const std::string nick = client ? client->nickname() : std::string();
    quorvexView->call("sendChatMaster", CallTarget::Master, {isMaster(), msg, nick});
    if (TextSend) TextSend->setText("");
}

void TChat::sendChatOfMasterViaBtn() {
    if (TextSend) sendChatOfMaster(TextSend->text());
}

void TChat::sendChatMaster(const CallInfo& info, bool, const std::string& msg, const std::string&) {
    if (!isMaster() || !quorvexView) return;
    // Passing callId ties the relay to the call it answers, which gives receivers the author in
    // info.origin.
    quorvexView->call("SendMsg", CallTarget::All, {info.sender.master, msg, info.sender.nickname}, info.callId);
}

std::string TChat::withSmileys(std::string msg) const {
    for (size_t i = 0; i < ShortcutSmileys.size(); ++i) {
        const std::string& shortcut = ShortcutSmileys[i];
        // An empty shortcut would match at every position, and the loop below would never end.
        if (shortcut.empty()) continue;
        const std::string tag = " <size=150%><sprite=" + std::to_string(i) + "><size=100%>";
        // The search resumes behind the inserted tag, so a shortcut that also occurs in its own
        // tag is not replaced again. In "a:)b" the match is at 1 and the search goes on at the b.
        for (size_t at = msg.find(shortcut); at != std::string::npos; at = msg.find(shortcut, at + tag.size())) {
            msg.replace(at, shortcut.size(), tag);
        }
    }
    return msg;
}

void TChat::append(const std::string& line) {
    if (TextChat) TextChat->setText(TextChat->text() + line);
}

void TChat::SendMsg(const CallInfo& info, bool, const std::string& msg, const std::string&) {
    if (!fromMaster(info)) {
        engine::Log::warning("Chat line dropped: not relayed by the master client");
        return;
    }
    // The colour follows the origin, because the sender of an accepted relay is the master whoever
    // wrote the line. Escaping must come before withSmileys, or the smiley tags would be escaped
    // too.
    const std::string colour = info.origin.master ? "<color=#a52a2aff>" : "<color=#add8e6ff>";
    append(colour + lobby::shownText(info.origin.nickname) + " : </color><color=#ffffffff>" +
           withSmileys(lobby::shownText(msg)) + "</color>\n");
    if (myScrollRect) myScrollRect->scrollToEnd();
}

void TChat::SendMsgConnection(const std::string&) {
    auto* client = engine().service<engine::net::NetClient>();
    if (quorvexView && client)
        quorvexView->call("SendMsgConnectionMaster", CallTarget::Master, {client->nickname()});
}

void TChat::SendMsgConnectionMaster(const CallInfo& info, const std::string&) {
    if (!isMaster() || !quorvexView) return;
    quorvexView->call("SendMsgConnectionAll", CallTarget::All, {info.sender.nickname}, info.callId);
}

void TChat::SendMsgConnectionAll(const CallInfo& info, const std::string&) {
    if (!fromMaster(info)) {
        engine::Log::warning("Join notice dropped: not relayed by the master client");
        return;
    }
    append("<color=#ffa500ff><i>New connection </i></color><color=#add8e6ff><i>" +
           lobby::shownText(info.origin.nickname) + "</i></color>\n");
}

void TChat::ShowSmileys() {
    if (FrameSmiley) FrameSmiley->setActive(!FrameSmiley->activeSelf());
}

void TChat::AddSmiley(int idSmiley) {
    if (idSmiley < 0 || size_t(idSmiley) >= ShortcutSmileys.size()) return;
    // Only the shortcut is typed in; it becomes a picture when SendMsg handles the relayed line.
    if (TextSend) TextSend->setText(TextSend->text() + " " + ShortcutSmileys[size_t(idSmiley)]);
    if (FrameSmiley) FrameSmiley->setActive(false);
}

void TChat::focusInput(bool on) {
    if (!TextSend) return;
    if (on)
        TextSend->activateInputField();
    else
        TextSend->deactivateInputField();
}

void TChat::update() {
    if (!TextSend) return;
    // A click into the input selects it as SelectInputByClick does.
    if (TextSend->isFocused() && !isSelect) SelectInputByClick();
    const bool r = engine().input().getKeyDown(engine::Key::Return);
    const bool empty = TextSend->text().empty();
    if (r && !isSelect) {
        focusInput(true);
        isSelect = true;
    } else if (r) {
        isSelect = false;
        // The input must lose focus along with isSelect, or the next update would take it for a
        // click and select it again.
        focusInput(false);
        if (!empty) sendChatOfMaster(TextSend->text());
        TextSend->setText("");
    } else if (!isSelect && !empty) {
        // Text that arrived without a click or Return, as from AddSmiley, opens the input, so the
        // next Return sends it.
        isSelect = true;
        focusInput(true);
    }
}

}  // namespace game
