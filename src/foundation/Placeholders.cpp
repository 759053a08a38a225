/*
 * Builds a small About dialog of picture, name and version, and shares one instance of it. Get
 * goes through the SingleWindow holder, which runs the private constructor only when it holds no
 * dialog; Get returns the dialog without showing it.
 */
#include "foundation/Placeholders.h"

#include "foundation/App.h"
#include "foundation/ErrorReporter.h"
#include "foundation/MenuBars.h"
#include "foundation/Pictures.h"
#include "foundation/ZarnMojave.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

PlaceholderAboutWindow* PlaceholderAboutWindow::Get() {
    return &instance_.Get([] { return new PlaceholderAboutWindow; });
}

PlaceholderAboutWindow::PlaceholderAboutWindow() {
    // Closing deletes the dialog, which empties the holder's QPointer, so a later Get builds a new
    // one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Orvalen");
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel;
    picture->setObjectName("picture");
    // Without the picture the label stays empty and the rest is still built.
    if (const orv::Picture* p = ICO_MAIN_128()) picture->setPixmap(QPixmap::fromImage(p->image()));
    picture->setAlignment(Qt::AlignCenter);
    auto* name = new QLabel("<b>Orvalen</b>");
    name->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel("Ver. " + App::Version());
    version->setObjectName("version");
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    layout->addWidget(name);
    layout->addWidget(version);
    resize(300, 240);
}
