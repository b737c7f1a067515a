// What the fade and tint actions share: their target's colour protocol, and the conversion of
// a worked-out channel to a byte (truncated toward zero, negative as 0, low 8 bits kept, so a
// channel pushed past 255 wraps round).
#pragma once

#include <cstdint>

class KxNode;
class KxRGBAProtocol;

// Asserts that the node has a colour and opacity.
KxRGBAProtocol* kxColorTarget(KxNode* node);

uint8_t kxColorByte(float value);
