#pragma once
// The six font properties every field keeps itself and applies to its inner
// controls when written. Until a property is written the inner controls keep
// their own starting font, so the kept values and theirs may differ.
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

class QWidget;

namespace FontUnits {
constexpr int64_t Default = 0, Pixel = 1, Point = 2;
}

class ZarnFieldFont {
public:
    // The inner controls the written values go to.
    void SetTargets(std::initializer_list<QWidget*> targets) { targets_ = targets; }

    bool Bold() const { return mBold; }
    void SetBold(bool v);
    bool Italic() const { return mItalic; }
    void SetItalic(bool v);
    bool Underline() const { return mUnderline; }
    void SetUnderline(bool v);
    QString TextFont() const { return mTextFont; }
    void SetTextFont(const QString& v);
    // 0 is the platform's default size.
    float TextSize() const { return mTextSize; }
    void SetTextSize(float v);
    int64_t TextUnit() const { return mTextUnit; }
    void SetTextUnit(int64_t v);

private:
    void applyTo(QWidget* w) const;
    void apply() const;

    std::vector<QWidget*> targets_;
    float mTextSize = 0;
    bool mBold = false;
    bool mItalic = false;
    QString mTextFont = QStringLiteral("System");
    int64_t mTextUnit = FontUnits::Point;
    bool mUnderline = false;
};

// Declares the six forwarding members of a field that owns a ZarnFieldFont `font_`.
#define ZARN_FIELD_FONT_MEMBERS                                  \
    bool Bold() const { return font_.Bold(); }                   \
    void SetBold(bool v) { font_.SetBold(v); }                   \
    bool Italic() const { return font_.Italic(); }               \
    void SetItalic(bool v) { font_.SetItalic(v); }               \
    bool Underline() const { return font_.Underline(); }         \
    void SetUnderline(bool v) { font_.SetUnderline(v); }         \
    QString TextFont() const { return font_.TextFont(); }        \
    void SetTextFont(const QString& v) { font_.SetTextFont(v); } \
    float TextSize() const { return font_.TextSize(); }          \
    void SetTextSize(float v) { font_.SetTextSize(v); }          \
    int64_t TextUnit() const { return font_.TextUnit(); }        \
    void SetTextUnit(int64_t v) { font_.SetTextUnit(v); }
