#pragma once

namespace platform {

// How drawn pixels combine with those already there (both not premultiplied;
// the drawn alpha weighs the result in every mode):
// - Normal: the drawn colour over the old one;
// - Multiply: old × drawn ÷ 255 per colour channel (darkens);
// - Add: old + drawn per colour channel, capped at 255 (lightens).
enum class BlendMode { Normal, Multiply, Add };

}  // namespace platform
