/*
 * Registers fallback families for the font names the windows request, and builds the fixed-pitch
 * font used by the lists. Each insertSubstitutions call appends families that Qt tries, in order,
 * when the requested family is not installed.
 */
#include "gui/platform/Fonts.h"

#include <QFont>
#include <QStringList>

namespace tailgate::ui {

void InstallFontSubstitutions()
{
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(QStringLiteral("Fixedsys"),
                               {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
    // The script family name comes from Fonts.h, so the windows and this list share one spelling.
    QFont::insertSubstitutions(
        QString::fromLatin1(ScriptFontFamily),
        {QStringLiteral("Z003"), QStringLiteral("URW Chancery L"), QStringLiteral("Liberation Serif")});
}

QFont FixedPitchFont()
{
    QFont font(QStringLiteral("Courier New"), 10);
    // The TypeWriter hint lets font matching still pick a fixed-pitch face if neither Courier New
    // nor its substitutes exist.
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

}  // namespace tailgate::ui
