/*
 * Converts HSV components to the packed colour and back through QColor; out-of-range saturation
 * and value are clamped, while hue wraps.
 */
#include "platform/Color.h"

#include <algorithm>

namespace orv {

Color HSV(double hue, double saturation, double value, int transparency) {
    auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
    double h = hue - static_cast<long long>(hue);  // hue wraps around
    // The cast cuts toward zero, so -0.25 is still -0.25 here and becomes 0.75.
    if (h < 0) h += 1.0;
    QColor q = QColor::fromHsvF(float(h), float(unit(saturation)), float(unit(value)));
    return RGB(q.red(), q.green(), q.blue(), transparency);
}

double Hue(Color c) {
    double h = toQColor(c).hsvHueF();
    return h < 0 ? 0.0 : h;  // achromatic colours have no hue
}
double Saturation(Color c) { return toQColor(c).hsvSaturationF(); }
double Value(Color c) { return toQColor(c).valueF(); }

}  // namespace orv
