#pragma once
// How text from other players (nicknames, messages, room names) goes into a rich label: its markup escaped and
// every line feed or other control character turned into a blank, so it can neither forge a line nor a colour.
#include <string>
#include <string_view>

namespace game::lobby {

std::string shownText(std::string_view fromPeer);
// At least two digits, as the numeric format "00" writes them.
std::string twoDigits(long long n);

}  // namespace game::lobby
