#pragma once

#include <QString>
#include <QVariant>

#include <vector>

// The main menu as data: every top-level menu and item with its component name, caption, the
// screen right it checks and the window it opens. Items whose window is not in the window catalog
// are shown disabled.
namespace MainMenu {

struct Item
{
    QString menu;       // component name of the top-level menu
    QString submenu;    // caption of a sub-menu, or empty
    QString name;       // component name of the item
    QString caption;
    int screen = 0;     // 0: no check
    int kind = 0;       // right kind of the check
    QString window;     // class opened through the window catalog, or empty for a special action
    bool modal = true;
    QVariant argument;  // given to the window (code type, direction, ...)
    bool hidden = false;
};

struct TopMenu
{
    QString name;
    QString caption;
    bool hidden = false;
    QChar glyph;      // symbol drawn on the menu's tool-bar button
    unsigned color = 0x1B3A6B; // its background, 0xRRGGBB
};

const std::vector<TopMenu> &topMenus();
const std::vector<Item> &items();

} // namespace MainMenu
