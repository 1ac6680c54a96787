#include "clicommand.h"

#include "erp/schema.h"
#include "erp/standins.h"
#include "host/appconnection.h"
#include "host/loginprops.h"
#include "host/sharedstate.h"
#include "host/sysparams.h"
#include "host/texts.h"

#include <QCoreApplication>
#include <QMap>

#include <cstdio>

namespace {

const QString userSql = QStringLiteral(R"(SELECT 1 AS FFound FROM t_user WHERE FUserID = ?)");

struct Entry
{
    QString usage;
    CliCommand::Run run;
};

QMap<QString, Entry> &commands()
{
    static QMap<QString, Entry> map;
    return map;
}

void printHelp(QTextStream &out)
{
    out << "stockcheck-cli: stock counts without a screen\n\n"
           "usage: stockcheck-cli COMMAND --db URL [--user ID] [options]\n\n"
           "  URL is sqlite:PATH or postgresql://user:password@host:port/dbname\n"
           "  --user is the id of the operator (t_user.FUserID)\n\n"
           "commands:\n";
    for (auto it = commands().cbegin(); it != commands().cend(); ++it)
        out << "  " << it.value().usage << "\n";
    out << "\nFailures print the message a person would see and exit with a non-zero status.\n";
}

} // namespace

CliCommand::CliCommand(const char *name, const char *usage, Run run)
{
    commands().insert(QString::fromUtf8(name), {QString::fromUtf8(usage), std::move(run)});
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

bool cli::openDatabase(CliContext &ctx, AppConnection &connection, bool requireSchema)
{
    if (ctx.dbUrl.isEmpty()) {
        ctx.err << LoadText("缺少数据库地址（--db sqlite:文件 或 --db postgresql://...）") << "\n";
        return false;
    }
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
    ParseProps(QStringLiteral("UserID=%1;LANGUAGE=chs;").arg(ctx.userId));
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

bool cli::userExists(CliContext &ctx, AppConnection &connection)
{
    if (!connection.Execute(userSql, {ctx.userId}).isEmpty())
        return true;
    ctx.err << FormatText("用户 %1 不存在", {ctx.userId}) << "\n";
    return false;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h") ||
        args.first() == QLatin1String("help")) {
        printHelp(out);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    auto it = commands().constFind(name);
    if (it == commands().constEnd()) {
        err << "unknown command: " << name << "\n\n";
        printHelp(err);
        return 2;
    }
    CliContext ctx{args, {}, 0, out, err};
    ctx.dbUrl = ctx.option(QStringLiteral("--db"));
    bool hasUser = false;
    const QString user = ctx.option(QStringLiteral("--user"), {}, &hasUser);
    if (hasUser) {
        bool ok = false;
        ctx.userId = user.toInt(&ok);
        if (!ok) {
            err << "--user: " << user << " is not a user id\n";
            return 2;
        }
    }
    if (args.contains(QLatin1String("--help"))) {
        out << it.value().usage << "\n";
        return 0;
    }
    const int rc = it.value().run(ctx);
    out.flush();
    err.flush();
    return rc;
}
