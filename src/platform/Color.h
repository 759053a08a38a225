#pragma once
// Colours as the program stores them: 0xAARRGGBB where AA is a transparency
// (0 opaque, 255 fully transparent), the inverse of Qt's alpha.
#include <QColor>
#include <cstdint>

namespace orv {

using Color = uint32_t;

constexpr Color RGB(int r, int g, int b, int transparency = 0) {
    return (Color(transparency & 0xFF) << 24) | (Color(r & 0xFF) << 16) | (Color(g & 0xFF) << 8) | Color(b & 0xFF);
}
constexpr int Red(Color c) { return int((c >> 16) & 0xFF); }
constexpr int Green(Color c) { return int((c >> 8) & 0xFF); }
constexpr int Blue(Color c) { return int(c & 0xFF); }
constexpr int Transparency(Color c) { return int((c >> 24) & 0xFF); }

inline QColor toQColor(Color c) { return QColor(Red(c), Green(c), Blue(c), 255 - Transparency(c)); }
inline Color fromQColor(const QColor& q) { return RGB(q.red(), q.green(), q.blue(), 255 - q.alpha()); }

// Hue, saturation and value each from 0 to 1; transparency 0 is opaque.
Color HSV(double hue, double saturation, double value, int transparency = 0);
double Hue(Color c);
double Saturation(Color c);
double Value(Color c);

}  // namespace orv
