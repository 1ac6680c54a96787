#pragma once

#include "dberror.h"
#include "dialect.h"
#include "recordset.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>

struct SqlStatement
{
    QString sql;
    QVariantList binds;
    bool keep = false; // prepared once per connection: a statement sent again and again
};

// Where a database is: "sqlite:/path/file.db" or
// "postgresql://user:password@host:port/dbname?schema=name".
struct DbLocation
{
    Dialect::Engine engine = Dialect::Engine::SQLite;
    QString path; // SQLite file
    QString host, user, password, database, schema;
    int port = 5432;
    QString options; // further libpq options ("sslmode=require")

    static bool parse(const QString &url, DbLocation *out, QString *error);
    QString display() const; // for the status bar, without the password
};

// The connection broker: every statement of the program passes through here, so
// logging, error mapping, tracing and fault injection live in one place.
//
// Execute() never throws: on failure it returns a closed recordset and lastError()
// says why. ExecuteRaiseErr() throws DbException, for operations that run several
// statements inside one Transaction and give up at the first failure.
class AppConnection
{
public:
    AppConnection();
    ~AppConnection();
    AppConnection(const AppConnection &) = delete;
    AppConnection &operator=(const AppConnection &) = delete;

    // Opens the database; false with a message for a person when it cannot be used
    // (unreachable server, wrong password, read-only or damaged file).
    bool open(const QString &url, QString *error);
    bool open(const DbLocation &location, QString *error);
    void close();
    bool isOpen() const;

    const Dialect &dialect() const { return m_dialect; }
    const DbLocation &location() const { return m_location; }
    QString url() const { return m_url; }
    QSqlDatabase database() const;

    Recordset Execute(const QString &sql, const QVariantList &binds = {});
    // A query that runs again and again with other values (one row after another
    // of a window): prepared once and kept until the connection closes, so the
    // server parses it once. With `planOnce` PostgreSQL also plans it once for all
    // values, for a statement whose planning costs more than running it (the
    // session switches for that query only; without, the server chooses).
    // Otherwise as Execute().
    Recordset ExecuteKept(const QString &sql, const QVariantList &binds, bool planOnce = false);
    Recordset ExecuteRaiseErr(const QString &sql, const QVariantList &binds = {});
    // Statements that must all happen or none: one transaction (or part of the
    // transaction already open). False with lastError() on failure, after rollback.
    // `rowsAffected`, when given, receives the rows each statement changed.
    bool ExecuteBatch(const QList<SqlStatement> &batch, QList<int> *rowsAffected = nullptr);
    // A statement that returns no rows; false with lastError() on failure.
    bool Exec(const QString &sql, const QVariantList &binds = {}, int *rowsAffected = nullptr);
    bool Exec(const SqlStatement &statement, int *rowsAffected = nullptr);

    const DbError &lastError() const { return m_lastError; }

    // Values read once per connection from tables that do not change while a
    // window works (names of document types): invalid until set; gone on close.
    QVariant memo(const QString &key) const { return m_memo.value(key); }
    void setMemo(const QString &key, const QVariant &value) { m_memo.insert(key, value); }

    // Transactions nest: only the outermost begin/commit reach the database. An
    // inner rollback dooms the whole transaction: the outermost commit then rolls
    // back and throws.
    void begin(bool exclusive = false); // throws DbException
    void commit();                      // throws DbException
    void rollback();
    bool inTransaction() const { return m_depth > 0; }

    // Tests and tracing: the hook sees every statement before it runs; a non-empty
    // answer makes that statement fail with the answer as the database message.
    using StatementHook = std::function<QString(const QString &sql, const QVariantList &binds)>;
    void setStatementHook(StatementHook hook) { m_hook = std::move(hook); }
    qint64 statementCount() const { return m_statements; }

private:
    QString openSqlite(const DbLocation &location);   // empty on success, else the message
    QString openPostgres(const DbLocation &location); // the same
    bool run(const QString &sql, const QVariantList &binds, Recordset *result, int *rowsAffected, bool keep = false,
             bool planOnce = false);

    QString m_name; // Qt connection name
    QString m_url;
    DbLocation m_location;
    Dialect m_dialect;
    DbError m_lastError;
    StatementHook m_hook;
    qint64 m_statements = 0;
    int m_depth = 0;
    bool m_rollbackOnly = false;
    DbError m_rollbackError;
    QHash<QString, QSqlQuery> m_kept; // ExecuteKept's prepared queries, by text
    QHash<QString, QVariant> m_memo;
    // PostgreSQL: whether the session plans prepared statements once (for kept
    // queries) or per call with the values (everything else); Unknown after a
    // rollback, which undoes a SET made in the transaction.
    enum class PlanMode { Unsupported, Unknown, PerCall, Once };
    PlanMode m_planMode = PlanMode::Unsupported;
    void usePlanMode(PlanMode mode);
};

// Rolls back unless committed.
class Transaction
{
public:
    // Write: a unit that reads a row before it changes it. SQLite takes its write
    // lock at the start, so two such units wait for each other (busy timeout)
    // instead of one failing when it upgrades its read lock; PostgreSQL's row
    // locks are enough there. Exclusive: no other Exclusive unit runs meanwhile.
    enum Mode { Normal, Exclusive, Write };
    explicit Transaction(AppConnection &connection, Mode mode = Normal, int lockKey = 0);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    AppConnection &m_connection;
    bool m_done = false;
};
