// The room's players and chat, with the scene's client as the master client and as another player.
#include "engine/core/Input.h"
#include "tests/game/lobby/LobbyWorld.h"

using namespace lobby_test;

namespace {

// What ":)" turns into in the log. It begins with a space of its own, so "oi :) ok" shows two
// spaces before the tag, and the closing size tag brings the following text back to normal size.
const std::string kSmiley0 = " <size=150%><sprite=0><size=100%>";

// The scene's player "Ana" and the other player "Bia" in one room; the parameter says whether Ana made it.
class Chat : public LobbyWorld, public ::testing::WithParamInterface<bool> {
protected:
    // Whoever makes the room is its master, so the order of the two branches decides the roles:
    // Ana creates and Bia joins, or Bia creates and Ana joins by the room's code.
    void SetUp() override {
        if (GetParam()) {
            login("Ana");
            create("sala");
            bia = &otherIn("Bia", "sala", false);
        } else {
            bia = &otherIn("Bia", "sala", true);
            login("Ana");
            t().JoinRoomCodeInput->setText("sala");
            lobby.connexion->JoinRoomByCode();
            frames();
        }
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with the
        // roles mixed up.
        ASSERT_TRUE(client->inRoom());
        ASSERT_EQ(client->isMaster(), GetParam());
        frames();
    }
    game::TChat& chat() { return *lobby.chat; }
    // Builds the exact log line of one message: the nickname in the sender's colour, the text in
    // white, and a closing line feed.
    std::string line(const std::string& colour, const std::string& nick, const std::string& msg) {
        return "<color=#" + colour + ">" + nick + " : </color><color=#ffffffff>" + msg + "</color>\n";
    }
    // Tests compare with exactly 1 rather than searching once, so that a message delivered twice,
    // such as once directly and once through the master's relay, fails.
    size_t count(const std::string& what) {
        size_t n = 0;
        for (size_t at = chatLog().find(what); at != std::string::npos; at = chatLog().find(what, at + 1)) ++n;
        return n;
    }
    const std::string master = "a52a2aff", plain = "add8e6ff";
    Other* bia = nullptr;
};

TEST_P(Chat, AMessageWithAShortcutGivesOneLineInTheSendersColourInEveryLog) {
    chat().TextSend->setText("oi :) ok");
    chat().sendChatOfMasterViaBtn();
    // The input is emptied by the send itself, before a frame has carried the message anywhere.
    EXPECT_EQ(chat().TextSend->text(), "");
    frames();
    const std::string colour = GetParam() ? master : plain;
    EXPECT_EQ(count(line(colour, "Ana", "oi " + kSmiley0 + " ok")), 1u) << chatLog();
    // Bia receives ":)" as typed: the shortcut travels unchanged and becomes a sprite only where a
    // log displays it.
    EXPECT_EQ(bia->lines, (std::vector<std::string>{"Ana: oi :) ok"}));
    // Checks the parsed runs as well, since a tag that the text component failed to read would
    // still be found in the raw log.
    auto runs = t().ChatText->runs();
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](auto& r) { return r.sprite == 0; }));
}

TEST_P(Chat, TheOtherPlayersMessageShowsInItsColour) {
    // A message first goes to the master alone, who relays it to everybody as SendMsg. Bia sends
    // this request in both runs, so the relay is Ana's client in one and Bia's own in the other.
    bia->chat->call("sendChatMaster", CallTarget::Master, {false, std::string("olá"), std::string("Bia")});
    frames();
    const std::string colour = GetParam() ? plain : master;
    EXPECT_EQ(count(line(colour, "Bia", "olá")), 1u) << chatLog();
}

TEST_P(Chat, AnEmptyInputSendsNothing) {
    // The log already holds join notices at this point, so it is compared with its earlier content
    // and not with an empty string.
    const std::string before = chatLog();
    chat().TextSend->setText("");
    chat().sendChatOfMasterViaBtn();
    frames();
    EXPECT_EQ(chatLog(), before);
    EXPECT_TRUE(bia->lines.empty());
}

TEST_P(Chat, EachPlayerSeesTheJoinNoticesIncludingItsOwn) {
    const std::string notice = "<color=#ffa500ff><i>New connection </i></color><color=#add8e6ff><i>Ana</i></color>\n";
    EXPECT_EQ(count(notice), 1u) << chatLog();
    EXPECT_EQ(count("<i>Bia</i>"), GetParam() ? 1u : 0u) << "Bia joined before Ana only in the second run";
    EXPECT_NE(std::find(bia->notices.begin(), bia->notices.end(), "Bia"), bia->notices.end());
    // A notice reaches those in the room when somebody joins. Where Ana made the room, her notice
    // came before Bia was there, so Bia has none for her.
    EXPECT_EQ(std::count(bia->notices.begin(), bia->notices.end(), "Ana"), GetParam() ? 0 : 1);
}

TEST_P(Chat, AForgedMasterFlagOrNicknameShowsAsTheRealSender) {
    // The call claims the master's flag and Ana's nickname. Name and colour have to come from the
    // actual sender of the call, so the line still appears as Bia's, in the colour of her real
    // role.
    bia->chat->call("sendChatMaster", CallTarget::Master, {true, std::string("sou eu"), std::string("Ana")});
    frames();
    const std::string colour = GetParam() ? plain : master;
    EXPECT_EQ(count(line(colour, "Bia", "sou eu")), 1u) << chatLog();
    EXPECT_EQ(count("Ana : "), 0u);
}

TEST_P(Chat, ASendMsgFromAnotherThanTheMasterIsDropped) {
    if (GetParam()) {
        bia->chat->call("SendMsg", CallTarget::All, {true, std::string("falso"), std::string("Ana")});
        bia->chat->call("SendMsgConnectionAll", CallTarget::All, {std::string("Zé")});
    } else {
        // Ana is not the master: her own relay attempt reaches everybody and counts nowhere.
        lobby.chat->quorvexView->call("SendMsg", CallTarget::All, {true, std::string("falso"), std::string("Bia")});
    }
    frames();
    EXPECT_EQ(chatLog().find("falso"), std::string::npos) << chatLog();
    EXPECT_EQ(chatLog().find("Zé"), std::string::npos);
}

TEST_P(Chat, MarkupAndLineFeedsInAMessageShowAsText) {
    // The tags must appear literally and the line feed must become a space. Kept as it is, it
    // would start a new line that reads like a message from a player called Falso.
    chat().sendChatOfMaster("<color=#a52a2aff>x</color>\nFalso : y");
    frames();
    const std::string shown = t().ChatText->visibleText();
    EXPECT_NE(shown.find("Ana : <color=#a52a2aff>x</color> Falso : y\n"), std::string::npos) << shown;
    // The notices (Bia's only where she joined after Ana) and the one line.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), GetParam() ? 3 : 2) << shown;
}

TEST_P(Chat, TheChatViewDropsCallsItDoesNotKnow) {
    // The first call has a known name but one argument instead of three; the second has an unknown
    // name. Both are dropped with a log entry that names the call.
    bia->chat->call("SendMsg", CallTarget::All, {std::string("x")});
    bia->chat->call("Apagar", CallTarget::All, {});
    frames();
    EXPECT_TRUE(world.log().contains("Dropped remote call 'SendMsg'"));
    EXPECT_TRUE(world.log().contains("Dropped remote call 'Apagar'"));
}

TEST_P(Chat, ReturnKeyFollowsTheFourRowTable) {
    auto& input = world.engine().input();
    // One frame with the key down and one with it up, so that each call counts as a single new
    // press.
    auto press = [&] {
        input.setKey(engine::Key::Return, true);
        frames(1);
        input.setKey(engine::Key::Return, false);
        frames(1);
    };
    ASSERT_FALSE(chat().isSelect);
    press();  // R, not selected: focus
    EXPECT_TRUE(chat().isSelect);
    EXPECT_TRUE(chat().TextSend->isFocused());
    press();  // R, selected, empty: unfocus
    EXPECT_FALSE(chat().isSelect);
    EXPECT_FALSE(chat().TextSend->isFocused());
    // Text set while the input is unfocused is enough to focus it on the next frame, without any
    // key.
    chat().TextSend->setText("boa");
    frames(1);  // no R, not selected, text: focus
    EXPECT_TRUE(chat().isSelect);
    EXPECT_TRUE(chat().TextSend->isFocused());
    press();  // R, selected, text: send and unfocus
    EXPECT_FALSE(chat().isSelect);
    EXPECT_EQ(chat().TextSend->text(), "");
    frames();
    // Of the three presses only the last found text in the input, so exactly one message went out.
    EXPECT_EQ(bia->lines, (std::vector<std::string>{"Ana: boa"}));
}

TEST_P(Chat, AddSmileyAppendsTheShortcutAndHidesTheFrame) {
    chat().ShowSmileys();
    EXPECT_TRUE(chat().FrameSmiley->activeSelf());
    chat().TextSend->setText("oi");
    // The shortcut is joined with a space: "oi" and the entry at index 2 give "oi :D".
    chat().AddSmiley(2);
    EXPECT_EQ(chat().TextSend->text(), "oi :D");
    EXPECT_FALSE(chat().FrameSmiley->activeSelf());
    chat().ShowSmileys();
    // One past the last shortcut and one below the first: neither may change the text or close the
    // frame.
    chat().AddSmiley(int(chat().ShortcutSmileys.size()));
    chat().AddSmiley(-1);
    EXPECT_EQ(chat().TextSend->text(), "oi :D");
    EXPECT_TRUE(chat().FrameSmiley->activeSelf());
    // Shortcuts are replaced by tags such as <sprite=0>. One containing a digit or a tag character
    // could match inside a tag put in for an earlier shortcut and break it.
    for (const auto& s : chat().ShortcutSmileys)
        EXPECT_EQ(s.find_first_of("0123456789<>=/"), std::string::npos) << s;
}

TEST_P(Chat, APlayerWhoLeavesRemovesExactlyHisEntry) {
    auto& entries = *lobby.listPlayer->playerListEntries;
    ASSERT_EQ(entries.size(), 2u);
    const uint32_t biaActor = bia->client->localActor();
    // Entries are keyed by actor number, and the master's name is wrapped in the master colour, so
    // Bia's entry is coloured only where she made the room.
    EXPECT_EQ(entries.at(int32_t(biaActor))->getComponentInChildren<engine::Text>(true)->text(),
              GetParam() ? "Bia" : "<color=#a52a2aff>Bia</color>");
    bia->client->leaveRoom();
    frames();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.count(int32_t(client->localActor())), 1u);
    // The entry's object has to leave the panel too, not just its key in the map.
    EXPECT_EQ(lobby.listPlayer->InsideRoomPanel->childCount(), 1u);
}

TEST_P(Chat, LeavingTheRoomGoesBackToAVisibleLobby) {
    EXPECT_EQ(t().TitleRoom->text(), "sala");
    lobby.connexion->OnLeaveGameButtonClicked();
    frames();
    // Outside a room the entries are absent altogether, which differs from an empty map.
    EXPECT_FALSE(lobby.listPlayer->playerListEntries.has_value());
    EXPECT_EQ(lobby.listPlayer->InsideRoomPanel->childCount(), 0u);
    EXPECT_EQ(t().ChatText->text(), "");
    EXPECT_FALSE(t().RoomPanel->activeSelf());
    EXPECT_TRUE(t().ListRoomPanel->activeSelf());
    EXPECT_TRUE(t().canvasMultiplayer->activeSelf());
    EXPECT_TRUE(client->inLobby());
}

// Every test runs twice, and the generator turns the parameter into a readable suffix, AsMaster or
// AsOtherPlayer, in the test's name.
INSTANTIATE_TEST_SUITE_P(MasterAndNot, Chat, ::testing::Bool(),
                         [](const auto& run) { return run.param ? "AsMaster" : "AsOtherPlayer"; });

}  // namespace
