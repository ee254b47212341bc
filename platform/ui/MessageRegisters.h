// The registers of the message box's calling protocol (platform/ui/MessageBox.h): one set in each
// program, which every box of it reads and answers in. Kept apart from the box so that code which
// only passes a text or a number through them (the engine's state answers, the readers the fuzz
// targets build) needs no window toolkit.
#pragma once

#include <QString>

#include <cstdint>

// The registers.
inline QString MessageText;          // text of the next message; also a text result register
inline QString MessageCode;          // 7 characters: number, picture, button bits, focused button
inline QString MessageInput;         // the input box's text; also a text result register
inline int32_t MessageResult = 0;    // answer: 0 closed itself, OK 1, Cancel 2, Ignore 5, Yes 6,
                                     // No 7, Copy 11, Move 12; also a number result register
