/*
 * Turns outside text into a single folder or playlist name, checks folder names the user typed,
 * and makes a name distinct within a set by numbering it.
 */
#include "common/SafeNames.h"

namespace safenames {

namespace {

bool forbidden(QChar c, Use use)
{
    if (c == u'/' || c == QChar(0))
        return true;
    // A folder name only needs the separator and NUL gone; the extra reserved and control
    // characters apply to playlists alone.
    if (use == Use::Folder)
        return false;
    static const QString reserved = QStringLiteral("\\<>:\"|?*");
    return reserved.contains(c) || c.category() == QChar::Other_Control;
}

bool isDotName(const QString& name)
{
    return name == QLatin1String(".") || name == QLatin1String("..");
}

}  // namespace

std::optional<QString> nameFromText(const QString& text, Use use)
{
    QString name = text;
    for (QChar& c : name) {
        if (forbidden(c, use))
            c = u'_';
    }
    // Checked after replacing, so text "/" becomes "_" and stays usable, while empty text gives
    // nothing.
    if (name.isEmpty() || isDotName(name))
        return std::nullopt;
    return name;
}

bool isUsableFolderName(const QString& typed)
{
    if (typed.trimmed().isEmpty() || isDotName(typed))
        return false;
    return !typed.contains(u'/') && !typed.contains(QChar(0));
}

QString uniqueName(const QString& name, QSet<QString>& taken)
{
    QString candidate = name;
    // With "A" and "A (2)" taken, this tries "A (2)" and then "A (3)", and returns "A (3)".
    for (int n = 2; taken.contains(candidate); ++n)
        candidate = name + QStringLiteral(" (%1)").arg(n);
    taken.insert(candidate);
    return candidate;
}

}  // namespace safenames
