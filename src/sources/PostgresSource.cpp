#include "sources/PostgresSource.h"

#include <libpq-fe.h>

#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <regex>
#include <utility>

namespace plotara {

namespace {

// Type numbers of the server's catalogue: the numbers a column may hold.
constexpr Oid kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;
// The instants: read as seconds since 1970 (a timestamp without a zone as if in UTC).
constexpr Oid kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184;

bool IsNumber(Oid type) {
  for (const Oid t : {kInt8, kInt2, kInt4, kOid, kFloat4, kFloat8, kNumeric})
    if (type == t) return true;
  return false;
}

struct Result {
  PGresult* r = nullptr;
  ~Result() { PQclear(r); }
};

// A value of the binary result format: big-endian integers and IEEE doubles.
double BinaryValue(const char* p, int length, Oid type) {
  uint64_t u = 0;
  for (int i = 0; i < length; ++i) u = (u << 8) | static_cast<unsigned char>(p[i]);
  switch (type) {
    case kFloat8:
      return std::bit_cast<double>(u);
    case kFloat4:
      return std::bit_cast<float>(static_cast<uint32_t>(u));
    case kInt8:
      return static_cast<double>(static_cast<int64_t>(u));
    case kInt4:
      return static_cast<double>(static_cast<int32_t>(u));
    case kInt2:
      return static_cast<double>(static_cast<int16_t>(u));
    default:
      return std::numeric_limits<double>::quiet_NaN();
  }
}

}  // namespace

std::string WithoutPassword(const std::string& connection) {
  // postgresql://user:secret@host/db and password=secret (quoted or not).
  static const std::regex uri(R"(^(postgres(?:ql)?://[^:/@]*):[^@]*@)");
  static const std::regex keyword(R"((password\s*=\s*)('(?:[^'\\]|\\.)*'|\S+))");
  std::string out = std::regex_replace(connection, uri, "$1@");
  return std::regex_replace(out, keyword, "$1***");
}

namespace {

// What messages call a server: its connection string without the password, keyword=value pairs after
// "postgresql:" as a script gives them.
std::string ServerName(const std::string& connection) {
  const std::string shown = WithoutPassword(connection);
  return shown.rfind("postgres", 0) == 0 ? shown : "postgresql:" + shown;
}

// A server's message on one line: line breaks and tabs as single spaces, none at the end.
std::string OneLine(std::string m) {
  std::string out;
  for (const char c : m) {
    const bool blank = c == '\n' || c == '\t' || c == ' ';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

PostgresSource::PostgresSource(const std::string& connection, const RowSpec& spec)
    : SqlSource(ServerName(connection)) {
  conn_ = PQconnectdb(connection.c_str());
  if (!conn_) Fail("out of memory");
  if (PQstatus(conn_) != CONNECTION_OK) {
    const std::string message = ServerMessage();
    PQfinish(conn_);
    conn_ = nullptr;
    Fail(message);
  }
  try {
    ChooseColumns(spec, Placeholders::Dollar);
    Settle();
  } catch (...) {
    PQfinish(conn_);
    throw;
  }
}

PostgresSource::~PostgresSource() {
  PQfinish(conn_);
}

std::string PostgresSource::ServerMessage() const {
  const std::string m = OneLine(PQerrorMessage(conn_));
  return m.empty() ? "the server did not answer" : m;
}

void PostgresSource::Reconnect() {
  PQreset(conn_);
  if (PQstatus(conn_) != CONNECTION_OK) Fail(ServerMessage());
  Settle();
}

void PostgresSource::Settle() {
  // The fold's comparison tree is a large expression: compiling it (JIT) takes the server far longer
  // than the query itself. Without an index on X, the fold's second pass must be one hash probe a row:
  // a planner that cannot estimate a computed column's rows (an instant's seconds) would otherwise
  // compare every row with every X it looks for. A server without these settings goes on as it is.
  Result result;
  result.r = PQexec(conn_, Indexed() ? "SET jit = off" : "SET jit = off; SET enable_nestloop = off");
}

bool PostgresSource::PlanUsesIndex(const SqlStatement& statement) {
  Result plan;
  plan.r = Run({"EXPLAIN " + statement.Text, statement.Parameters});
  for (int r = 0; r < PQntuples(plan.r); ++r)
    if (std::strstr(PQgetvalue(plan.r, r, 0), "Index") != nullptr) return true;
  return false;
}

PGresult* PostgresSource::Run(const SqlStatement& st) {
  const size_t n = st.Parameters.size();
  std::vector<Oid> types(n, kFloat8);
  std::vector<std::array<char, 8>> bytes(n);
  std::vector<const char*> values(n);
  std::vector<int> lengths(n, 8), formats(n, 1);
  for (size_t i = 0; i < n; ++i) {
    const auto u = std::bit_cast<uint64_t>(st.Parameters[i]);
    for (int b = 0; b < 8; ++b) bytes[i][static_cast<size_t>(b)] = static_cast<char>(u >> (56 - 8 * b));
    values[i] = bytes[i].data();
  }
  Result result;
  for (int attempt = 0; attempt < 2; ++attempt) {
    result.r = PQexecParams(conn_, st.Text.c_str(), static_cast<int>(n), types.data(), values.data(),
                            lengths.data(), formats.data(), 1);
    if (PQresultStatus(result.r) == PGRES_TUPLES_OK) return std::exchange(result.r, nullptr);
    // A server that went away since the last question: one new connection, one more try.
    if (attempt == 0 && PQstatus(conn_) == CONNECTION_BAD) {
      PQclear(result.r);
      result.r = nullptr;
      Reconnect();
      continue;
    }
    Fail(result.r && PQresultErrorMessage(result.r)[0] ? OneLine(PQresultErrorMessage(result.r))
                                                       : ServerMessage());
  }
  Fail(ServerMessage());
}

void PostgresSource::Execute(const SqlStatement& st, const RowSink& row) {
  Result result;
  result.r = Run(st);
  const int rows = PQntuples(result.r), columns = PQnfields(result.r);
  std::vector<Oid> columnTypes(static_cast<size_t>(columns));
  for (int c = 0; c < columns; ++c) columnTypes[static_cast<size_t>(c)] = PQftype(result.r, c);
  std::vector<double> v(static_cast<size_t>(columns));
  for (int r = 0; r < rows; ++r) {
    int64_t bytesOfRow = 0;
    for (int c = 0; c < columns; ++c) {
      const int length = PQgetlength(result.r, r, c);
      bytesOfRow += length;
      v[static_cast<size_t>(c)] =
          PQgetisnull(result.r, r, c)
              ? std::numeric_limits<double>::quiet_NaN()
              : BinaryValue(PQgetvalue(result.r, r, c), length, columnTypes[static_cast<size_t>(c)]);
    }
    Moved(1, bytesOfRow);
    row(v);
  }
}

std::vector<SqlColumn> PostgresSource::Describe(const std::string& text) {
  Result prepared;
  prepared.r = PQprepare(conn_, "", text.c_str(), 0, nullptr);
  if (PQresultStatus(prepared.r) != PGRES_COMMAND_OK) Fail(ServerMessage());
  Result described;
  described.r = PQdescribePrepared(conn_, "");
  if (PQresultStatus(described.r) != PGRES_COMMAND_OK) Fail(ServerMessage());
  std::vector<SqlColumn> columns;
  for (int i = 0; i < PQnfields(described.r); ++i) {
    const Oid type = PQftype(described.r, i);
    std::string notNumeric;
    if (type == kDate || type == kTimestamp || type == kTimestampTz) {
      columns.push_back({PQfname(described.r, i), "", "EXTRACT(EPOCH FROM {})"});
      continue;
    }
    if (!IsNumber(type)) {
      // The type's name from the catalogue, for the message.
      Result name;
      const std::string query = "SELECT format_type(" + std::to_string(type) + ", NULL)";
      name.r = PQexec(conn_, query.c_str());
      notNumeric = PQresultStatus(name.r) == PGRES_TUPLES_OK && PQntuples(name.r) == 1
                       ? std::string("of type ") + PQgetvalue(name.r, 0, 0)
                       : "of type " + std::to_string(type);
    }
    columns.push_back({PQfname(described.r, i), notNumeric, "", type == kFloat8});
  }
  return columns;
}

}  // namespace plotara
