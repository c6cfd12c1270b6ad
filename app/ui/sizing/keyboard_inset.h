#pragma once

namespace zara {

// The height of the on-screen keyboard over the bottom of the window. Desktop windows have
// none, so it is 0 here; tests set a height to see how sheets make room for a keyboard.
class KeyboardInset final
{
public:
    static int height();
    static void setHeight(int height);
};

} // namespace zara
