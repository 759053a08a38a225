#pragma once
// What the all-calendars and the event search windows share: the frame (a
// modal window sized from the main window, its background only in the
// light appearance), the Close button out of sight that Escape presses, the
// control that fills the window, the events store, and the one modal round
// after which the window is gone.
#include "foundation/ZarnMojave.h"
#include "platform/UiServices.h"
#include "stores/EVENTI.h"
#include "windows/Form.h"
#include "windows/wAllCalendars/EventViewsHost.h"
#include "windows/wAllCalendars/EventsCalendar.h"

#include <QDialog>
#include <QPushButton>
#include <QResizeEvent>

#include <functional>
#include <optional>

template <class Self>
class EventViewWindow : public QDialog {
public:
    // Opens (the window's Event_Open) and runs modally until closed; the
    // window is gone after.
    void ShowModal() {
        self().Event_Open();
        {
            const orv::ModalRound round(this);
            if (ModalRunner)
                ModalRunner(self());
            else
                (void)exec();  // the window's result is what its handlers did
        }
        closed_ = true;
        deleteLater();
    }
    bool IsClosed() const { return closed_; }
    void cmdClose_Action() { QDialog::reject(); }

    std::optional<EVENTI> oEventi;
    QPushButton* cmdClose = nullptr;
    // Runs the modal display; tests replace it with a script.
    std::function<void(Self&)> ModalRunner;

protected:
    EventViewWindow(EventViewsHost& host, QWidget* parent, const QString& title, QSize smallest)
        : QDialog(parent), host_(host) {
        setWindowTitle(title);
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
        resize(800, 600);
        setMinimumSize(smallest);
        setMaximumSize(32000, 32000);
        // Out of sight: it serves the Escape key alone.
        cmdClose = Form(this).Button(this, QStringLiteral("Close"), QRect(-105, -36, 80, 20), ReturnKey::Ignored);
        QObject::connect(cmdClose, &QPushButton::clicked, this, [this] { self().cmdClose_Action(); });
    }
    // The control that follows the window's four edges.
    void Fill(QWidget* filler) {
        filler_ = filler;
        filler_->setGeometry(0, 0, 800, 600);
    }
    // The opening's first steps: the background of the appearance, the size
    // from the main window, the events store on the one connection.
    void OpenFrame() {
        ZarnMojave::ApplyWindowBackground(*this, 0xFFFFFF);
        resize(EventsCalendar::WindowSize(host_.MainSize()));
        if (filler_) filler_->setGeometry(rect());  // a hidden window hears of its size only when shown
        if (!oEventi) {
            oEventi.emplace();
            oEventi->DB = host_.DB();
        }
    }
    void reject() override { cmdClose->click(); }  // Escape
    void resizeEvent(QResizeEvent* e) override {
        QDialog::resizeEvent(e);
        if (filler_) filler_->setGeometry(rect());
    }

    EventViewsHost& host_;

private:
    Self& self() { return static_cast<Self&>(*this); }
    QWidget* filler_ = nullptr;
    bool closed_ = false;
};
