#pragma once
// The saved balance record of "config.dat".
namespace game {

struct MoneyData {
    float dinheiro = 100000;  // reais
};

}  // namespace game
