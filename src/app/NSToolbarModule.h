#pragma once
// What every item of the main toolbar shares: the size its pictures are
// drawn at, and the pictures themselves as template icons that take the
// toolbar's text colour, so they suit the light and the dark appearance.
#include <QIcon>
#include <QString>
#include <functional>

namespace orv {
class Picture;
}

namespace NSToolbarModule {

constexpr int TlbIconWidth = 16;
constexpr int TlbIconHeight = 16;

// The identifier of a flexible space among the toolbar's identifiers.
inline const QString NSToolbarFlexibleSpaceItemIdentifier = QStringLiteral("NSToolbarFlexibleSpaceItem");

// The search field menu's action: the chosen item's tag.
using MainToolbarSearchFieldMenuAction = std::function<void(int64_t tag)>;

// The picture's shape in the palette's button-text colour of the moment
// (greyed when disabled), at TlbIconWidth x TlbIconHeight. A missing
// picture gives an empty icon.
QIcon TemplateIcon(const orv::Picture* picture);
// The same shape as a pixmap of the given colour (tests and screens).
QPixmap TintedPixmap(const orv::Picture& picture, const QColor& color, const QSize& size);

}  // namespace NSToolbarModule
