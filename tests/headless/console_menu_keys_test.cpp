// The host's menu walk to its Ruby Console: only Alt, w, r in that order
// choose the item; Escape or a stray key closes the menus.
#include "console_menu_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct KeysCase
{
    const char* name;
    std::vector<MenuKey> keys;
    bool opens;
};

using K = MenuKey;

const KeysCase CASES[] = {
    {"TheProgramsFourKeys", {K::Escape, K::Alt, K::W, K::R}, true},
    {"WithoutEscape", {K::Alt, K::W, K::R}, true},
    {"TwiceInARow", {K::Escape, K::Alt, K::W, K::R, K::Escape, K::Alt, K::W, K::R}, true},
    {"WithoutAlt", {K::Escape, K::W, K::R}, false},
    {"AltTwiceClosesTheMenuBar", {K::Alt, K::Alt, K::W, K::R}, false},
    {"EscapeInTheMiddle", {K::Alt, K::W, K::Escape, K::R}, false},
    {"AStrayKey", {K::Alt, K::Other, K::W, K::R}, false},
    {"WrongOrder", {K::Alt, K::R, K::W}, false},
};

class MenuKeys : public testing::TestWithParam<KeysCase>
{
};

TEST_P(MenuKeys, ChooseTheConsoleOnlyAtTheEndOfTheWalk)
{
    ConsoleMenuKeys menu;
    bool opened = false;
    for (MenuKey key : GetParam().keys)
        opened = menu.Press(key);
    EXPECT_EQ(opened, GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Walks, MenuKeys, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<KeysCase>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
