// The folder of the Liberation faces (Debian's fonts-liberation): the window layer's text,
// the menu bar and the help window draw with them, and the art tool letters with them.
#pragma once

#define FONT_FOLDER "/usr/share/fonts/truetype/liberation/"
