#include "platform/UiServices.h"

#include "platform/Files.h"
#include "platform/Waiting.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>
#include <cmath>

namespace orv {

UiServices::~UiServices() = default;

void UiServices::Notice(MessageIcon icon, const QString& title, const QString& text, const QString& explanation) {
    MessageSpec s;
    s.icon = icon;
    s.title = title;
    s.text = text;
    s.explanation = explanation;
    ShowMessage(s);
}

bool UiServices::AskYesNo(MessageIcon icon, const QString& title, const QString& text, const QString& explanation,
                          const QString& yes, const QString& no, bool noIsDefault) {
    MessageSpec s;
    s.icon = icon;
    s.title = title;
    s.text = text;
    s.explanation = explanation;
    s.buttons = {yes, no};
    s.defaultButton = noIsDefault ? 1 : 0;
    s.cancelButton = 1;
    return ShowMessage(s) == 0;
}

namespace {
std::unique_ptr<UiServices>& installed() {
    static std::unique_ptr<UiServices> ui;
    return ui;
}
}  // namespace

UiServices& Ui() {
    auto& ui = installed();
    if (!ui) ui = std::make_unique<QtUiServices>();
    return *ui;
}

std::unique_ptr<UiServices> SetUi(std::unique_ptr<UiServices> ui) {
    auto old = std::move(installed());
    installed() = std::move(ui);
    return old;
}

static QWidget* parentWindow() { return QApplication::activeWindow(); }

// Qt sizes a box by its message alone and wraps the explanation to that
// width: under "Unable to save" a sentence would stand a word or two a line.
// A row added last holds the text column at least as wide as the
// explanation's longest line, up to a reading width.
static void holdReadingWidth(QMessageBox& box, const QString& explanation) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || explanation.isEmpty()) return;
    // Whole pixels past the line's own fraction, or its last word wraps.
    const QFontMetricsF metrics(box.font());
    qreal widest = 0;
    for (const QString& line : explanation.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int width =
        int(std::ceil(std::min(widest, metrics.averageCharWidth() * QtUiServices::kExplanationLineChars)));
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(),
                  grid->columnCount() - 1);
}

QList<QPushButton*> QtUiServices::Compose(QMessageBox& box, const MessageSpec& msg) {
    box.setWindowTitle(msg.title);
    box.setText(msg.text);
    box.setInformativeText(msg.explanation);
    box.setWindowModality(Qt::ApplicationModal);
    switch (msg.icon) {
    case MessageIcon::Note: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Caution: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Stop: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QList<QPushButton*> buttons;
    for (int i = 0; i < msg.buttons.size(); ++i)
        buttons << box.addButton(msg.buttons[i], i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    if (buttons.isEmpty()) buttons << box.addButton(QMessageBox::Ok);
    int def = qBound(0, msg.defaultButton, int(buttons.size()) - 1);
    box.setDefaultButton(buttons[def]);
    int cancel = msg.cancelButton >= 0 && msg.cancelButton < buttons.size() ? msg.cancelButton : def;
    box.setEscapeButton(buttons[cancel]);
    holdReadingWidth(box, msg.explanation);
    return buttons;
}

int QtUiServices::ShowMessage(const MessageSpec& msg) {
    QMessageBox box(parentWindow());
    const QList<QPushButton*> buttons = Compose(box, msg);
    box.exec();
    const auto index = [&](QAbstractButton* b) { return int(buttons.indexOf(qobject_cast<QPushButton*>(b))); };
    const int chosen = index(box.clickedButton());
    return chosen < 0 ? index(box.escapeButton()) : chosen;
}

QString QtUiServices::ChooseFileToOpen(const QString& title, const QString& filter, const QString& folder) {
    return QFileDialog::getOpenFileName(parentWindow(), title, folder, filter);
}

QString QtUiServices::ChooseFileToSave(const QString& title, const QString& filter, const QString& suggested) {
    return QFileDialog::getSaveFileName(parentWindow(), title, suggested, filter);
}

bool QtUiServices::PageSetup(QPrinter& printer) {
    QPageSetupDialog d(&printer, parentWindow());
    return d.exec() == QDialog::Accepted;
}

bool QtUiServices::PrinterDialog(QPrinter& printer) {
    QPrintDialog d(&printer, parentWindow());
    return d.exec() == QDialog::Accepted;
}

bool QtUiServices::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool LaunchDocument(const FolderItem& file) {
    if (!file.Exists()) return false;
    return Ui().OpenUrl(QUrl::fromLocalFile(file.NativePath()));
}

bool OpenAddress(const QUrl& url) { return url.isValid() && Ui().OpenUrl(url); }

namespace {

// Set on a window while its modal round runs; the code of the quit that
// closed it from inside the round.
const char* const kInRound = "orvalenInModalRound";
const char* const kQuitAsked = "orvalenQuitAsked";

// The window a quit asks first: the top modal one, then any other that
// shows, the main window last.
QWidget* topWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (!w->isVisible() || type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) continue;
        if (!qobject_cast<QMainWindow*>(w)) return w;
        main = w;
    }
    return main;
}

}  // namespace

ModalRound::ModalRound(QWidget* window) : window_(window) {
    if (!window_) return;
    wasInRound_ = window_->property(kInRound).toBool();
    window_->setProperty(kInRound, true);
}

ModalRound::~ModalRound() {
    if (!window_) return;
    window_->setProperty(kInRound, wasInRound_);
    const QVariant asked = window_->property(kQuitAsked);
    if (!asked.isValid()) return;
    window_->setProperty(kQuitAsked, QVariant());
    WhenBackInItsLoop([code = asked.toInt()] { AskToQuit(code); });
}

void AskToQuit(int code) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return Ui().Quit(code);
    QPointer<QWidget> last;
    while (QPointer<QWidget> top = topWindow()) {
        if (top == last) return;  // it neither closed nor said no: nothing ends
        last = top;
        const bool inRound = top->property(kInRound).toBool();
        if (!top->close()) return;  // it said no, with its own question
        if (inRound && top) {
            top->setProperty(kQuitAsked, code);
            return;
        }
    }
    Ui().Quit(code);
}

void QtUiServices::Quit(int code) {
    ++quits_;
    // A wait under way ends first, with the closes asked during it.
    ExitAfterWaits(code);
}

}  // namespace orv
