// The keys the menu bar and the help window act on, whatever the backend calls them.
#pragma once

enum class UiKey { Other, Escape, Return, Up, Down, Left, Right, Backspace, Space, PageUp, PageDown, Home, End };
