/*
 * Defines the key codes as one int32 enumeration that C++ and script share. A macro list pairs
 * names with values; the enumeration expands it, then adds the first code of three computed runs:
 * world keys, buttons of any joystick, and buttons of a numbered joystick. KeyCodeMembers gives
 * the script side the full set, with the members of those runs spelled out by name and placed in
 * code order. The list and the three run starts share one number space, so a new code has to avoid
 * both the listed values and the ranges that the runs cover.
 */
#pragma once

// OrvexEngine.KeyCode: every key code the input manager names, crossing as
// its int32 value.

#include "platform/brisol/Registration.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace OrvexEngine
{

// Each named code once: the enumeration and its script members both read it.
#define ORVEX_KEY_CODES(ENTRY)                                                                               \
    ENTRY(None, 0)                                                                                           \
    ENTRY(Backspace, 8)                                                                                      \
    ENTRY(Tab, 9)                                                                                            \
    ENTRY(Clear, 12)                                                                                         \
    ENTRY(Return, 13)                                                                                        \
    ENTRY(Pause, 19)                                                                                         \
    ENTRY(Escape, 27)                                                                                        \
    ENTRY(Space, 32)                                                                                         \
    ENTRY(Exclamation, 33)                                                                                   \
    ENTRY(DoubleQuote, 34)                                                                                   \
    ENTRY(Hash, 35)                                                                                          \
    ENTRY(Dollar, 36)                                                                                        \
    ENTRY(Ampersand, 38)                                                                                     \
    ENTRY(Apostrophe, 39)                                                                                    \
    ENTRY(ParenOpen, 40)                                                                                     \
    ENTRY(ParenClose, 41)                                                                                    \
    ENTRY(Asterisk, 42)                                                                                      \
    ENTRY(Plus, 43)                                                                                          \
    ENTRY(Comma, 44)                                                                                         \
    ENTRY(Minus, 45)                                                                                         \
    ENTRY(Period, 46)                                                                                        \
    ENTRY(Slash, 47)                                                                                         \
    ENTRY(Digit0, 48)                                                                                        \
    ENTRY(Digit1, 49)                                                                                        \
    ENTRY(Digit2, 50)                                                                                        \
    ENTRY(Digit3, 51)                                                                                        \
    ENTRY(Digit4, 52)                                                                                        \
    ENTRY(Digit5, 53)                                                                                        \
    ENTRY(Digit6, 54)                                                                                        \
    ENTRY(Digit7, 55)                                                                                        \
    ENTRY(Digit8, 56)                                                                                        \
    ENTRY(Digit9, 57)                                                                                        \
    ENTRY(Colon, 58)                                                                                         \
    ENTRY(Semicolon, 59)                                                                                     \
    ENTRY(LessThan, 60)                                                                                      \
    ENTRY(EqualSign, 61)                                                                                     \
    ENTRY(GreaterThan, 62)                                                                                   \
    ENTRY(Question, 63)                                                                                      \
    ENTRY(At, 64)                                                                                            \
    ENTRY(BracketOpen, 91)                                                                                   \
    ENTRY(Backslash, 92)                                                                                     \
    ENTRY(BracketClose, 93)                                                                                  \
    ENTRY(Caret, 94)                                                                                         \
    ENTRY(Underscore, 95)                                                                                    \
    ENTRY(Backtick, 96)                                                                                      \
    /* Letters are the lower-case character codes; upper-case codes name no key. */                          \
    ENTRY(A, 97)                                                                                             \
    ENTRY(B, 98)                                                                                             \
    ENTRY(C, 99)                                                                                             \
    ENTRY(D, 100)                                                                                            \
    ENTRY(E, 101)                                                                                            \
    ENTRY(F, 102)                                                                                            \
    ENTRY(G, 103)                                                                                            \
    ENTRY(H, 104)                                                                                            \
    ENTRY(I, 105)                                                                                            \
    ENTRY(J, 106)                                                                                            \
    ENTRY(K, 107)                                                                                            \
    ENTRY(L, 108)                                                                                            \
    ENTRY(M, 109)                                                                                            \
    ENTRY(N, 110)                                                                                            \
    ENTRY(O, 111)                                                                                            \
    ENTRY(P, 112)                                                                                            \
    ENTRY(Q, 113)                                                                                            \
    ENTRY(R, 114)                                                                                            \
    ENTRY(S, 115)                                                                                            \
    ENTRY(T, 116)                                                                                            \
    ENTRY(U, 117)                                                                                            \
    ENTRY(V, 118)                                                                                            \
    ENTRY(W, 119)                                                                                            \
    ENTRY(X, 120)                                                                                            \
    ENTRY(Y, 121)                                                                                            \
    ENTRY(Z, 122)                                                                                            \
    ENTRY(Delete, 127)                                                                                       \
    ENTRY(Pad0, 256)                                                                                         \
    ENTRY(Pad1, 257)                                                                                         \
    ENTRY(Pad2, 258)                                                                                         \
    ENTRY(Pad3, 259)                                                                                         \
    ENTRY(Pad4, 260)                                                                                         \
    ENTRY(Pad5, 261)                                                                                         \
    ENTRY(Pad6, 262)                                                                                         \
    ENTRY(Pad7, 263)                                                                                         \
    ENTRY(Pad8, 264)                                                                                         \
    ENTRY(Pad9, 265)                                                                                         \
    ENTRY(PadPeriod, 266)                                                                                    \
    ENTRY(PadSlash, 267)                                                                                     \
    ENTRY(PadStar, 268)                                                                                      \
    ENTRY(PadMinus, 269)                                                                                     \
    ENTRY(PadPlus, 270)                                                                                      \
    ENTRY(PadEnter, 271)                                                                                     \
    ENTRY(PadEquals, 272)                                                                                    \
    ENTRY(UpArrow, 273)                                                                                      \
    ENTRY(DownArrow, 274)                                                                                    \
    ENTRY(RightArrow, 275)                                                                                   \
    ENTRY(LeftArrow, 276)                                                                                    \
    ENTRY(Insert, 277)                                                                                       \
    ENTRY(Home, 278)                                                                                         \
    ENTRY(End, 279)                                                                                          \
    ENTRY(PageUp, 280)                                                                                       \
    ENTRY(PageDown, 281)                                                                                     \
    ENTRY(F1, 282)                                                                                           \
    ENTRY(F2, 283)                                                                                           \
    ENTRY(F3, 284)                                                                                           \
    ENTRY(F4, 285)                                                                                           \
    ENTRY(F5, 286)                                                                                           \
    ENTRY(F6, 287)                                                                                           \
    ENTRY(F7, 288)                                                                                           \
    ENTRY(F8, 289)                                                                                           \
    ENTRY(F9, 290)                                                                                           \
    ENTRY(F10, 291)                                                                                          \
    ENTRY(F11, 292)                                                                                          \
    ENTRY(F12, 293)                                                                                          \
    ENTRY(F13, 294)                                                                                          \
    ENTRY(F14, 295)                                                                                          \
    ENTRY(F15, 296)                                                                                          \
    ENTRY(NumLock, 300)                                                                                      \
    ENTRY(CapsLock, 301)                                                                                     \
    ENTRY(ScrollLock, 302)                                                                                   \
    ENTRY(ShiftRight, 303)                                                                                   \
    ENTRY(ShiftLeft, 304)                                                                                    \
    ENTRY(CtrlRight, 305)                                                                                    \
    ENTRY(CtrlLeft, 306)                                                                                     \
    ENTRY(AltRight, 307)                                                                                     \
    ENTRY(AltLeft, 308)                                                                                      \
    ENTRY(CmdRight, 309)                                                                                     \
    ENTRY(CmdLeft, 310)                                                                                      \
    ENTRY(SuperLeft, 311)                                                                                    \
    ENTRY(SuperRight, 312)                                                                                   \
    ENTRY(AltGr, 313)                                                                                        \
    ENTRY(Compose, 314)                                                                                      \
    ENTRY(Help, 315)                                                                                         \
    ENTRY(PrintScreen, 316)                                                                                  \
    ENTRY(SysReq, 317)                                                                                       \
    ENTRY(Break, 318)                                                                                        \
    ENTRY(Menu, 319)                                                                                         \
    ENTRY(Power, 320)                                                                                        \
    ENTRY(Euro, 321)                                                                                         \
    ENTRY(Undo, 322)                                                                                         \
    ENTRY(Mouse0, 323)                                                                                       \
    ENTRY(Mouse1, 324)                                                                                       \
    ENTRY(Mouse2, 325)                                                                                       \
    ENTRY(Mouse3, 326)                                                                                       \
    ENTRY(Mouse4, 327)                                                                                       \
    ENTRY(Mouse5, 328)                                                                                       \
    ENTRY(Mouse6, 329)

// The fixed underlying type lets a KeyCode hold an int32 that no enumerator names, such as 37 or
// the upper-case codes 65 to 90, so a switch over key codes has to expect values outside its
// cases. Most members of the runs have no enumerator either and are reached by arithmetic. The
// enumeration is scoped, so that takes casts both ways: World7 is
// static_cast<KeyCode>(static_cast<int32_t>(KeyCode::World0) + 7), which is 167. The world run
// ends at 160 + 95 = 255, directly below Pad0 at 256, so it cannot grow upwards.
enum class KeyCode : int32_t
{
// Turns a list entry into an enumerator with its value written out, so Tab, 9 becomes "Tab = 9,".
// Because no value is implied by position, reordering or inserting entries never renumbers a key.
// The comma after the last entry is needed, since World0 follows the expansion. A new key belongs
// in the list and not in the enumeration body, or the script members read from the list would lack
// it. Comments inside the list have to be block comments: its lines are joined by backslashes, and
// a // comment would swallow the entries after it.
#define ORVEX_KEY_CODE_ENUMERATOR(name, value) name = value,
    ORVEX_KEY_CODES(ORVEX_KEY_CODE_ENUMERATOR)
#undef ORVEX_KEY_CODE_ENUMERATOR
    // The first codes of the generated runs: world key N is World0 + N (N to
    // 95), button B of any joystick AnyStickButton0 + B, and button B of
    // joystick S (1 to 11) Stick1Button0 + 20 (S - 1) + B (B to 19).
    World0 = 160,
    // This run starts directly after Mouse6 at 329 and has room for 20 buttons, 330 to 349, before
    // the numbered joysticks begin. Button 3 is 330 + 3 = 333, and button 19 is 349. A button
    // number of 20 would give 350, which already means button 0 of joystick 1. C++ accepts two
    // enumerators with the same value without complaint, so a further mouse key listed as 330
    // would compile and then be indistinguishable from button 0 here.
    AnyStickButton0 = 330,
    // Joysticks count from 1 and buttons from 0, which is why the formula subtracts one from the
    // joystick only. Button 3 of joystick 2 is 350 + 20 * 1 + 3 = 373, and the last code, button
    // 19 of joystick 11, is 350 + 200 + 19 = 569. To go back, subtract 350: 373 leaves 23, where
    // 23 / 20 + 1 is joystick 2 and 23 % 20 is button 3. Keep the button below 20, since button 20
    // of joystick 1 would be 370, the first button of joystick 2. A joystick number of 0 falls
    // into the any-joystick run.
    Stick1Button0 = 350,
};

// Every member of the script enumeration in code order, the generated runs
// included ("World7", "AnyStickButton3", "Stick11Button19").
const std::vector<std::pair<std::string, KeyCode>>& KeyCodeMembers();

} // namespace OrvexEngine

// Stands after the namespace closes, so it takes the qualified name, and it needs the enumeration
// to be declared above it. LightType follows the same pattern in its own header. The names are not
// given here: for this enumeration KeyCodeMembers supplies name and value pairs, because the runs
// have members that no enumerator spells out.
BRISOL_ENUM(OrvexEngine::KeyCode)
