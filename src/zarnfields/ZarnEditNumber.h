#pragma once
// The number field: its number lives only in its text, grouped while the
// field is left ("1.234,50") and plain while typed in ("1234,50"). Keys that
// cannot belong to a number are refused, and a paste is taken only as typing
// would take it; the side button opens the calculator and takes its result.
#include "platform/Result.h"
#include "zarnfields/NumberText.h"
#include "zarnfields/ZarnLineField.h"

#include <optional>

class ZarnEditNumCalculator;
struct NumberEntry;

class ZarnEditNumber : public ZarnLineField,
                       public ZarnTextEditEvents,
                       public ZarnChangedEvent,
                       public ZarnButtonEvent {
    Q_OBJECT
public:
    explicit ZarnEditNumber(QWidget* parent = nullptr);

    // Decimals of both forms; written, it shows at the next rewrite.
    int64_t DecimalDigits() const { return mDecimalDigits; }
    void SetDecimalDigits(int64_t v) { mDecimalDigits = v; }

    // The text as it stands. Writing takes "." as the decimal point, as
    // values are stored, and shows the display form; an empty text stays
    // empty, so an empty column is not saved back as 0.
    QString StringValue() const;
    void SetStringValue(const QString& v);
    // The number read from either form, grouped or not; 0 for an empty text
    // or one that is no number. A whole number beyond the 64-bit range reads
    // as the nearer end of it.
    int64_t IntegerValue() const;
    void SetIntegerValue(int64_t v);
    double DoubleValue() const;
    void SetDoubleValue(double x);
    double SingleValue() const;
    void SetSingleValue(double x) { SetDoubleValue(x); }
    // The values a save writes into an integer or a real column: a number
    // the column cannot hold is refused with the reason, never stored as
    // another number.
    [[nodiscard]] orv::Result<int64_t> IntegerToStore() const;
    [[nodiscard]] orv::Result<double> DoubleToStore() const;

    orv::Color CalculatorTextColor = 0xFFFFFF;
    orv::Color CalculatorBackColor = 0x333333;

    QString SetFormatNumber(const QString& s) const;
    QString SetNormalNumber(const QString& s) const;

    // The locale whose separators the field uses (the current one unless set).
    void SetNumberLocale(const QLocale& l) {
        locale_ = l;
        if (IsOpened()) charSeparator = l.decimalPoint();
    }
    QLocale NumberLocale() const { return locale_.value_or(QLocale()); }
    // The calculator the button opens (the program's one window unless set).
    void SetCalculator(ZarnEditNumCalculator* c) { calculator_ = c; }

    QString CharSeparator() const { return charSeparator; }

protected:
    void clearLastValue() override { lastValue.clear(); }
    void prepareOpening() override;
    bool innerKeyDown(const QString& key) override;
    void innerKeyUp(const QString& key) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    NumberText numberText() const;
    // What typing and pasting take: digits, a leading "-" and, unless the
    // field holds whole numbers, one decimal separator.
    NumberEntry entry() const;
    bool acceptsKey(const QString& key) const;
    void caretToEnd();
    void toEditingForm();
    void toDisplayForm();
    void rewrite(const QString& form);
    void focusLeaves(Qt::FocusReason reason);
    // Where the focus went after it left for the menus.
    void focusLands(QWidget* now);
    // Stops following the focus through the menus; whether it was.
    bool leaveMenus();
    void openCalculator();
    // Right edge on the field's, top on the button's bottom; kept on a screen.
    void placeCalculator(ZarnEditNumCalculator& calc) const;
    // A value written as plain text: "." becomes the field's separator.
    void writePlain(QString plain);

    int64_t mDecimalDigits = 2;
    QString charSeparator = QStringLiteral(",");
    QString lastValue;
    std::optional<QLocale> locale_;
    ZarnEditNumCalculator* calculator_ = nullptr;
    // Follows the focus while it is in the menus.
    QMetaObject::Connection menuWatch_;
};
