#include "clicommand.h"

#include "erp/resloader.h"
#include "erp/schema.h"
#include "erp/standins.h"
#include "host/appconnection.h"
#include "host/loginprops.h"
#include "host/sharedstate.h"
#include "host/sysparams.h"
#include "host/texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace {

const QString userSql = QStringLiteral(R"(SELECT 1 AS FFound FROM t_user WHERE FUserID = ?)");
const QString processSql = QStringLiteral(R"(SELECT FID FROM ICStockCheckProcess WHERE FID = ?)");
const QString langOption = QStringLiteral("--lang");

struct Entry
{
    QString usage;
    CliCommand::Run run;
    CliCommand::Application application = CliCommand::Application::Core;
};

QMap<QString, Entry> &commands()
{
    static QMap<QString, Entry> map;
    return map;
}

void printHelp(QTextStream &out)
{
    out << "stockcheck-cli: stock counts without a screen\n\n"
           "usage: stockcheck-cli COMMAND --db URL [--user ID] [--lang chs|CHT|EN] [options]\n\n"
           "  URL is sqlite:PATH or postgresql://user:password@host:port/dbname\n"
           "  --user is the id of the operator (t_user.FUserID; `users` lists them)\n"
           "  --lang is the language of messages and headings (default chs)\n"
           "  numbers are plain decimals: 12, -3.5, 0.25; ids are whole numbers from 1\n\n"
           "commands:\n";
    for (auto it = commands().cbegin(); it != commands().cend(); ++it)
        out << "  " << it.value().usage << "\n";
    out << "\nexit status: 0 done, 1 refused (the message a person would see is on stderr),\n"
           "2 wrong command line; results are on stdout.\n";
}

// Qt's own diagnostics (a missing runtime directory, a driver's notice) are not
// messages for the person running a command: stderr carries only ours and the
// SQL trace asked for with STOCKCHECK_SQL_TRACE. STOCKCHECK_CLI_DEBUG shows them all.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    static const bool showAll = qEnvironmentVariableIsSet("STOCKCHECK_CLI_DEBUG");
    if (showAll || type == QtInfoMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// The language of messages and headings, set as the shell sets it at login: the
// loader of our texts, the catalog of the connection's own messages, Qt's catalog
// for the driver's messages, and the locale.
class Language
{
public:
    void apply(const QString &language)
    {
        ParseProps(QStringLiteral("LANGUAGE=%1;").arg(language));
        shared().components.resLoader = std::make_shared<erp::QtResLoader>();
        const QString catalog = erp::QtResLoader::catalogFile(language);
        if (!catalog.isEmpty() && m_app.load(QDir(erp::QtResLoader::catalogDir()).filePath(catalog)))
            QCoreApplication::installTranslator(&m_app);
        const QString qt = language == QLatin1String("CHT")  ? QStringLiteral("qtbase_zh_TW")
                           : language == QLatin1String("EN") ? QString()
                                                             : QStringLiteral("qtbase_zh_CN");
        if (!qt.isEmpty() && m_qt.load(qt, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&m_qt);
        QLocale::setDefault(language == QLatin1String("CHT")  ? QLocale(QLocale::Chinese, QLocale::Taiwan)
                            : language == QLatin1String("EN") ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                              : QLocale(QLocale::Chinese, QLocale::China));
    }

private:
    QTranslator m_app, m_qt;
};

// Takes "--lang VALUE" out of the arguments; false with the message when the value
// is missing or not a language.
bool takeLanguage(QStringList &args, QString *language, QString *error)
{
    const qsizetype i = args.indexOf(langOption);
    if (i < 0) {
        *language = QStringLiteral("chs");
        return true;
    }
    const QString value = args.value(i + 1);
    args.remove(i, std::min<qsizetype>(2, args.size() - i));
    for (const QString &known : cli::languages())
        if (value.compare(known, Qt::CaseInsensitive) == 0) {
            *language = known;
            return true;
        }
    *error = QStringLiteral("--lang: \"%1\" is not one of %2").arg(value, cli::languages().join(QLatin1Char('|')));
    return false;
}

// Both lookups tell a database that cannot answer apart from a row that is not there.
bool exists(CliContext &ctx, AppConnection &connection, const QString &sql, int id, const QString &missing)
{
    const Recordset rs = connection.Execute(sql, {id});
    if (!rs.isOpen()) {
        ctx.err << connection.lastError().detailed() << "\n";
        return false;
    }
    if (rs.isEmpty())
        ctx.err << missing << "\n";
    return !rs.isEmpty();
}

// The application the command named first on the command line asks for; a GUI
// one draws on the offscreen platform unless the environment names another.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv)
{
    const auto it = argc > 1 ? commands().constFind(QString::fromLocal8Bit(argv[1])) : commands().constEnd();
    if (it != commands().constEnd() && it.value().application == CliCommand::Application::Gui) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

bool isHelp(const QString &arg)
{
    return arg == QLatin1String("--help") || arg == QLatin1String("-h") || arg == QLatin1String("help");
}

} // namespace

CliCommand::CliCommand(const char *name, const char *usage, Run run, Application application)
{
    commands().insert(QString::fromUtf8(name), {QString::fromUtf8(usage), std::move(run), application});
}

QString CliContext::option(const QString &name, const QString &fallback, bool *found) const
{
    const qsizetype i = args.indexOf(name);
    if (found)
        *found = i >= 0 && i + 1 < args.size();
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : fallback;
}

QStringList CliContext::options(const QString &name) const
{
    QStringList values;
    for (qsizetype i = 0; i + 1 < args.size(); ++i)
        if (args.at(i) == name)
            values << args.at(i + 1);
    return values;
}

bool CliContext::flag(const QString &name) const
{
    return args.contains(name);
}

bool CliContext::idOption(const QString &name, int *value, bool *given, QString *error) const
{
    const QString text = option(name, {}, given);
    if (!*given)
        return true;
    const std::optional<int> id = cli::parseId(text);
    if (!id) {
        *error = FormatText("%1 应为正整数：%2", {name, text});
        return false;
    }
    *value = *id;
    return true;
}

bool CliContext::wholeOption(const QString &name, int *value, bool *given, QString *error) const
{
    const QString text = option(name, {}, given);
    if (!*given)
        return true;
    const std::optional<int> number = cli::parseWhole(text);
    if (!number) {
        *error = FormatText("%1 应为 0 或正整数：%2", {name, text});
        return false;
    }
    *value = *number;
    return true;
}

bool CliContext::idListOption(const QString &name, QList<int> *values, bool *given, QString *error) const
{
    const QString text = option(name, {}, given);
    if (!*given)
        return true;
    const std::optional<QList<int>> ids = cli::parseIdList(text);
    if (!ids) {
        *error = FormatText("%1：“%2”应为以逗号分隔的内码", {name, text});
        return false;
    }
    *values = *ids;
    return true;
}

bool CliContext::quantityOption(const QString &name, QString *value, bool *given, QString *error) const
{
    const QString text = option(name, {}, given);
    if (!*given)
        return true;
    if (!cli::parseQuantity(text)) {
        *error = FormatText("%1：“%2”不是数字", {name, text});
        return false;
    }
    *value = text.trimmed();
    return true;
}

std::optional<int> cli::parseWhole(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = t.toInt(&ok); // false beyond an int
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> cli::parseId(const QString &text)
{
    const std::optional<int> value = parseWhole(text);
    return value && *value > 0 ? value : std::nullopt;
}

std::optional<QList<int>> cli::parseIdList(const QString &text)
{
    QList<int> ids;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const std::optional<int> id = parseId(piece);
        if (!id)
            return std::nullopt;
        ids << *id;
    }
    return ids;
}

std::optional<double> cli::parseQuantity(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^-?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    const QString t = text.trimmed();
    if (!decimal.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QStringList cli::languages()
{
    return {QStringLiteral("chs"), QStringLiteral("CHT"), QStringLiteral("EN")};
}

bool cli::openDatabase(CliContext &ctx, AppConnection &connection, bool requireSchema)
{
    QString error;
    if (!connection.open(ctx.dbUrl, &error)) {
        ctx.err << error << "\n";
        return false;
    }
    if (requireSchema && !erp::schemaExists(connection)) {
        ctx.err << LoadText("数据库还没有初始化，请先运行 stockcheck-cli init。") << "\n";
        return false;
    }
    SharedState &s = shared();
    s.connection = &connection;
    erp::installStandIns(s.components, connection);
    s.operatorId = ctx.userId;
    ParseProps(QStringLiteral("UserID=%1;LANGUAGE=%2;").arg(ctx.userId).arg(ctx.language));
    return true;
}

bool cli::checkArguments(const CliContext &ctx, const QStringList &valueOptions, const QStringList &flags,
                         QString *error)
{
    const QStringList &args = ctx.args;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (flags.contains(arg))
            continue;
        if (!valueOptions.contains(arg)) {
            *error = FormatText("不认识的参数：%1", {arg});
            return false;
        }
        if (++i >= args.size()) {
            *error = FormatText("%1 后面缺少值", {arg});
            return false;
        }
    }
    if (ctx.dbUrl.isEmpty()) {
        *error = LoadText("缺少数据库地址（--db sqlite:文件 或 --db postgresql://...）");
        return false;
    }
    return true;
}

bool cli::checkArgumentsWithUser(const CliContext &ctx, const QStringList &valueOptions, const QStringList &flags,
                                 QString *error)
{
    if (!checkArguments(ctx, valueOptions, flags, error))
        return false;
    if (ctx.userId <= 0) {
        *error = LoadText("缺少操作员（--user 用户内码）");
        return false;
    }
    return true;
}

bool cli::readNumbering(CliContext &ctx)
{
    try {
        GetConnection(); // full or short numbers
    } catch (const DbException &e) {
        ctx.err << e.error().detailed() << "\n";
        return false;
    }
    return true;
}

bool cli::processOption(const CliContext &ctx, int *process, QString *error)
{
    bool given = false;
    if (!ctx.idOption(QStringLiteral("--process"), process, &given, error))
        return false;
    if (!given)
        *error = LoadText("缺少盘点方案（--process 盘点方案内码）");
    return given;
}

bool cli::modeOption(const CliContext &ctx, SheetMode *mode, QString *error)
{
    const QString text = ctx.option(QStringLiteral("--mode"));
    const std::optional<int> number = parseWhole(text);
    const std::optional<SheetMode> chosen = number ? sheetModeOf(*number) : std::nullopt;
    if (!chosen) {
        *error = QStringLiteral("--mode: \"%1\" is not 1 (check), 3 (count book) or 4 (input)").arg(text);
        return false;
    }
    *mode = *chosen;
    return true;
}

bool cli::sheetArguments(const CliContext &ctx, const QStringList &valueOptions, int *process, SheetMode *mode,
                         QString *error)
{
    const QStringList options = QStringList{QStringLiteral("--db"), QStringLiteral("--user"),
                                            QStringLiteral("--process"), QStringLiteral("--mode")} +
                                valueOptions;
    return checkArgumentsWithUser(ctx, options, {}, error) && processOption(ctx, process, error) &&
           modeOption(ctx, mode, error);
}

bool cli::userExists(CliContext &ctx, AppConnection &connection)
{
    return exists(ctx, connection, userSql, ctx.userId, FormatText("用户 %1 不存在", {ctx.userId}));
}

bool cli::processExists(CliContext &ctx, AppConnection &connection, int process)
{
    return exists(ctx, connection, processSql, process, FormatText("盘点方案 %1 不存在", {process}));
}

int cli::badArguments(CliContext &ctx, const QString &error, const char *usage)
{
    ctx.err << error << "\n" << LoadText("用法：") << "stockcheck-cli " << usage << "\n";
    return BadArguments;
}

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietHandler);
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        printHelp(err);
        return cli::BadArguments;
    }
    if (isHelp(args.first())) {
        printHelp(out);
        return cli::Done;
    }
    const QString name = args.takeFirst();
    auto it = commands().constFind(name);
    if (it == commands().constEnd()) {
        err << "unknown command: " << name << "\n\n";
        printHelp(err);
        return cli::BadArguments;
    }
    if (args.contains(QLatin1String("--help"))) {
        out << it.value().usage << "\n";
        return cli::Done;
    }
    CliContext ctx{args, {}, 0, {}, out, err};
    QString error;
    if (!takeLanguage(ctx.args, &ctx.language, &error)) {
        err << error << "\n";
        return cli::BadArguments;
    }
    Language language;
    language.apply(ctx.language);
    ctx.dbUrl = ctx.option(QStringLiteral("--db"));
    bool hasUser = false;
    if (!ctx.idOption(QStringLiteral("--user"), &ctx.userId, &hasUser, &error)) {
        err << error << "\n";
        return cli::BadArguments;
    }
    const int rc = it.value().run(ctx);
    out.flush();
    err.flush();
    return rc;
}
