#include "shelloptions.h"

namespace {

const QStringList valueOptions = {QStringLiteral("--db"), QStringLiteral("--user"), QStringLiteral("--password"),
                                  QStringLiteral("--lang"), QStringLiteral("--screenshot")};

} // namespace

QString ShellOptions::normalizedLanguage(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("CHS") || t == QLatin1String("ZH_CN"))
        return QStringLiteral("chs");
    if (t == QLatin1String("CHT") || t == QLatin1String("ZH_TW"))
        return QStringLiteral("CHT");
    if (t == QLatin1String("EN"))
        return QStringLiteral("EN");
    return {};
}

QString ShellOptions::usage()
{
    return QStringLiteral(
        "usage: stockcheck [--db sqlite:PATH | --db postgresql://user:password@host:port/dbname] [--demo]\n"
        "                  [--user NAME [--password PW] [--lang chs|CHT|EN]] [--screenshot FILE.png]\n\n"
        "  --demo        create the tables and demo data when the database is missing or empty\n"
        "  --user        log in as this user without the login dialog\n"
        "  --screenshot  save a picture of the main window once it is shown, then quit\n");
}

bool ShellOptions::parse(const QStringList &arguments, ShellOptions *options, QString *error)
{
    ShellOptions o;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString arg = arguments.at(i);
        if (arg == QLatin1String("--demo")) {
            o.demo = true;
            continue;
        }
        if (!valueOptions.contains(arg)) {
            *error = QStringLiteral("unknown argument: %1").arg(arg);
            return false;
        }
        if (i + 1 >= arguments.size()) {
            *error = QStringLiteral("%1 needs a value").arg(arg);
            return false;
        }
        const QString value = arguments.at(++i);
        if (arg == QLatin1String("--db"))
            o.dbUrl = value;
        else if (arg == QLatin1String("--user"))
            o.user = value;
        else if (arg == QLatin1String("--password"))
            o.password = value;
        else if (arg == QLatin1String("--screenshot"))
            o.screenshot = value;
        else if (arg == QLatin1String("--lang")) {
            o.language = normalizedLanguage(value);
            if (o.language.isEmpty()) {
                *error = QStringLiteral("--lang: %1 is not one of chs, CHT, EN").arg(value);
                return false;
            }
        }
    }
    *options = o;
    return true;
}
