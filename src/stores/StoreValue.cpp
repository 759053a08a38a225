/*
 * Turns the loosely typed values of a window into column text or whole numbers, and colours into
 * their text and back.
 */
#include "stores/StoreValue.h"

#include <cmath>

QString StoreValue::Text() const {
    struct V {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(const QString& s) const { return s; }
        QString operator()(int64_t i) const { return QString::number(i); }
        QString operator()(double d) const {
            // Below 9.0e15 a double holds whole numbers exactly, so 3.0 becomes "3"; others keep
            // up to 15 significant digits, as 0.1 gives "0.1".
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
                return QString::number(static_cast<int64_t>(d));
            return QString::number(d, 'g', 15);
        }
        QString operator()(bool b) const { return b ? QStringLiteral("True") : QStringLiteral("False"); }
        QString operator()(ColourBox c) const { return ColorText(c.c); }
    };
    return std::visit(V{}, v_);
}

std::optional<int64_t> StoreValue::Integer() const {
    if (auto i = std::get_if<int64_t>(&v_)) return *i;
    if (auto d = std::get_if<double>(&v_)) {
        // The double 7.0 gives 7 and 7.5 gives nothing; as text, even "7.0" gives nothing, because
        // only integer text is parsed.
        if (std::isfinite(*d) && *d == std::trunc(*d) && std::fabs(*d) < 9.0e15) return static_cast<int64_t>(*d);
        return std::nullopt;
    }
    if (auto b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    if (auto s = std::get_if<QString>(&v_)) {
        bool ok = false;
        const qlonglong v = s->trimmed().toLongLong(&ok);
        if (ok) return v;
    }
    return std::nullopt;
}

QString ColorText(orv::Color c) {
    // Bits above the low 24 are masked off, and only the digits are upper-cased: 255 gives
    // "&c0000FF".
    return QStringLiteral("&c") + QStringLiteral("%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

orv::Color ColorFromText(const QString& text) {
    const QString t = text.trimmed();
    // The length test comes first, so that t[0] and t[1] exist and at least one character follows
    // the prefix.
    if (t.size() < 3 || t[0] != '&' || (t[1].toLower() != 'c' && t[1].toLower() != 'h')) return 0;
    bool ok = false;
    const qulonglong v = t.mid(2).toULongLong(&ok, 16);
    if (!ok || v > 0xFFFFFFFFull) return 0;
    return static_cast<orv::Color>(v);
}
