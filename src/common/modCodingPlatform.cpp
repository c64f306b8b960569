#include "common/modCodingPlatform.h"

namespace modCodingPlatform {

QString Add_Backslash(const QString& path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

QString Get_Folder_Path(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.left(slash);
}

QString Get_File_Name(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString Get_File_Name_Var(const QString& path)
{
    QString rest = path;
    for (qsizetype slash = rest.indexOf(u'/'); slash >= 0; slash = rest.indexOf(u'/'))
        rest = rest.mid(slash + 1);
    return rest;
}

QString Get_File_Extension(const QString& path)
{
    const QString name = Get_File_Name(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

}  // namespace modCodingPlatform
