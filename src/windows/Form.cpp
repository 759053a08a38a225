#include "windows/Form.h"

#include "controls/Gruppo.h"
#include "controls/qozaColorPicker.h"
#include "foundation/MenuBars.h"
#include "platform/EdgeLock.h"
#include "platform/FocusInView.h"
#include "zarnfields/ZarnEditDate.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

QFont sized(int points) {
    QFont f;
    f.setPointSize(points);
    return f;
}

// A widget that hands its focus on is a stop of the chain too: Tab reaches it
// where it stands, and it passes the focus to its inner control.
bool inChain(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) || w->focusProxy() != nullptr; }

// What `w` puts into the chain, in the chain's present order: itself and its
// inner controls, so that a field goes whole to its new place.
std::vector<QWidget*> chainOf(QWidget* w) {
    std::vector<QWidget*> links;
    if (inChain(w)) links.push_back(w);
    for (QWidget* x = w->nextInFocusChain(); x != nullptr && x != w; x = x->nextInFocusChain())
        if (w->isAncestorOf(x) && inChain(x)) links.push_back(x);
    return links;
}

Qt::FocusPolicy withTab(Qt::FocusPolicy p, bool on) {
    return Qt::FocusPolicy(on ? (p | Qt::TabFocus) : (p & ~Qt::TabFocus));
}

// The buttons of `b`'s exclusive group, as the toolkit counts them: its
// exclusive button group, or else its auto-exclusive siblings.
std::vector<QAbstractButton*> exclusiveGroup(QAbstractButton* b) {
    if (!b->isCheckable()) return {};
    if (const QButtonGroup* g = b->group()) {
        if (!g->exclusive()) return {};
        const QList<QAbstractButton*> all = g->buttons();
        return {all.begin(), all.end()};
    }
    if (!b->autoExclusive() || b->parentWidget() == nullptr) return {};
    std::vector<QAbstractButton*> mates;
    for (QAbstractButton* m : b->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (m->isCheckable() && m->autoExclusive() && m->group() == nullptr) mates.push_back(m);
    return mates;
}

// Only the checked button of its group takes Tab, as the toolkit leaves it
// once the focus has been in the group.
void stopOn(QAbstractButton* checked) {
    for (QAbstractButton* m : exclusiveGroup(checked)) m->setFocusPolicy(withTab(m->focusPolicy(), m == checked));
}

// Tab enters `b`'s exclusive group on its checked button, whoever checks it.
void stopOnChecked(QAbstractButton* b) {
    const char* const followed = "orvStopsOnChecked";
    if (exclusiveGroup(b).size() < 2 || b->property(followed).toBool()) return;
    b->setProperty(followed, true);
    QObject::connect(b, &QAbstractButton::toggled, b, [b](bool on) {
        if (on) stopOn(b);
    });
    if (b->isChecked()) stopOn(b);
}

const char* const kFormContent = "orvFormContent";

// The controls built on the window go into `content` as they stand: the same
// places, stacking and hidden state, their edge locks measured in `content`.
void moveInto(QWidget* content, QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == content || w->isWindow()) continue;
        const bool hidden = w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
        const QRect place = w->geometry();
        const orv::Edges locks = orv::LockedEdges(w);
        w->setParent(content);
        w->setGeometry(place);
        w->setVisible(!hidden);
        orv::LockEdges(w, locks);
    }
}

QSize taller(const QSize& s, int by) { return {s.width(), std::min(s.height() + by, QWIDGETSIZE_MAX)}; }

}  // namespace

Gruppo* Form::Group(const QString& caption, const QRect& r) const {
    auto* g = Place(new Gruppo(window_), r);
    g->GroupCaption = caption;
    g->Raggio = 0;
    g->TitleHeight = 24;
    g->TitleVisible = true;
    g->OffsetTitlePositionTop = 0;
    g->TitleFont = QStringLiteral("System");
    g->TitleSize = 12;
    g->TitleBold = false;
    return g;
}

QLabel* Form::Label(QWidget* parent, const QString& text, const QRect& r, const Caption& look) const {
    auto* l = Place(new QLabel(text, parent), r);
    l->setAlignment(look.align);
    if (look.wrap) l->setWordWrap(true);
    if (look.points > 0) l->setFont(sized(look.points));
    if (look.ink) {
        l->setStyleSheet(QStringLiteral("color: #000000; background: transparent;"));
        l->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    return l;
}

QLineEdit* Form::Line(QWidget* parent, const QRect& r, int points, bool enabled) const {
    auto* t = Place(new QLineEdit(parent), r);
    if (points > 0) t->setFont(sized(points));
    t->setEnabled(enabled);
    return t;
}

QPushButton* Form::Button(QWidget* parent, const QString& caption, const QRect& r, ReturnKey key) const {
    auto* b = Place(new QPushButton(caption, parent), r);
    if (key == ReturnKey::Presses) {
        b->setDefault(true);
        b->setAutoDefault(true);
    } else if (key == ReturnKey::Ignored) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    return b;
}

qozaColorPicker* Form::ColourGrid(QWidget* parent, const QRect& r) const {
    auto* p = Place(new qozaColorPicker(parent), r);
    p->SelectedColor = 0xFFFFFF;
    p->CellWidth = 15;
    p->CellHeight = 15;
    p->DrawBorderSelected = false;
    p->BorderColorSelected = 0x555555;
    p->setFocusPolicy(Qt::NoFocus);
    return p;
}

ZarnEditDate* Form::DateField(QWidget* parent, const QRect& r, ZarnDateClock clock) const {
    auto* d = Place(new ZarnEditDate(parent, std::move(clock)), r);
    d->Separator = QStringLiteral("/");
    d->SetShowButton(true);
    d->SetBorder(true);
    d->SetBackColorEdit(0xFFFFFF);
    d->SetTextColorEdit(0x000000);
    d->Required = false;
    d->RequiredWidth = 3;
    d->RequiredColor = 0xFB0106;
    d->DbField.clear();
    d->ToSave = false;
    d->UseFocusRing = false;
    return d;
}

void Form::NameControls(std::initializer_list<std::pair<QWidget*, const char*>> controls) {
    for (const auto& [control, name] : controls) control->setObjectName(QLatin1String(name));
}

void Form::TabOrder(const std::vector<QWidget*>& order, const std::vector<QWidget*>& skipped) const {
    // A widget's policy goes on to its focus proxy: only the focus takers change.
    for (QWidget* w : skipped)
        for (QWidget* s : chainOf(w))
            if (s->focusProxy() == nullptr)
                s->setFocusPolicy((s->focusPolicy() & Qt::ClickFocus) ? Qt::ClickFocus : Qt::NoFocus);
    std::vector<QWidget*> links;
    for (QWidget* w : order) {
        Q_ASSERT(w->window() == window_->window());
        for (QWidget* s : chainOf(w)) {
            // The toolkit links no widget that takes no focus: a field hands
            // its focus on with its inner control's policy.
            Q_ASSERT(s->focusPolicy() != Qt::NoFocus || !s->isAncestorOf(s->focusProxy()));
            if (s->focusPolicy() != Qt::NoFocus) links.push_back(s);
        }
    }
    for (size_t i = 1; i < links.size(); ++i) QWidget::setTabOrder(links[i - 1], links[i]);
    orv::TabPassesOverOutOfView(window_->window());
    // Only once all are linked: a group's rule takes Tab from its other buttons.
    for (QWidget* s : links)
        if (auto* b = qobject_cast<QAbstractButton*>(s)) stopOnChecked(b);
}

void Form::ShowMenuBar(QWidget* window, MenuBarModel& model) {
    const QSize size = window->size(), least = window->minimumSize(), most = window->maximumSize();
    auto* content = new QWidget(window);
    content->setProperty(kFormContent, true);
    content->setGeometry(QRect(QPoint(), size));
    moveInto(content, window);
    QMenuBar* bar = model.NewBarOf(window);
    // A fixed height: the window's limits are worked out from it.
    bar->setFixedHeight(bar->sizeHint().height());
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(content);
    const int extra = BarHeight(window);
    window->setMinimumSize(taller(least, extra));
    window->setMaximumSize(taller(most, extra));
    window->resize(taller(size, extra));
    content->move(0, extra);  // where the layout keeps it once shown
}

QWidget* Form::Content(QWidget* window) {
    for (QObject* o : window->children())
        if (o->isWidgetType() && o->property(kFormContent).toBool()) return static_cast<QWidget*>(o);
    return window;
}

int Form::BarHeight(const QWidget* window) {
    const QWidget* bar = window->layout() ? window->layout()->menuBar() : nullptr;
    const auto* menuBar = qobject_cast<const QMenuBar*>(bar);
    return menuBar && !menuBar->isNativeMenuBar() ? menuBar->height() : 0;
}
