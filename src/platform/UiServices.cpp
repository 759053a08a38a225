#include "platform/UiServices.h"

#include "platform/Waiting.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>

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

int QtUiServices::ShowMessage(const MessageSpec& msg) {
    QMessageBox box(parentWindow());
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
    box.exec();
    int chosen = int(buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
    return chosen < 0 ? cancel : chosen;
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

void QtUiServices::Quit(int code) {
    ++quits_;
    // A wait under way ends first, with the closes asked during it.
    ExitAfterWaits(code);
}

}  // namespace orv
