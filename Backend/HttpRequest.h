#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Backend {

// One request as the routes read it: its method, its path and query (percent-decoded), its
// headers (names in any case) and its body, and what the route's pattern captured of the path.
class Request {
public:
    // A request for `target` (the path and query of the request line).
    Request(std::string method, std::string_view target);

    const std::string &method() const { return m_method; }
    const std::string &path() const { return m_path; }

    void addHeader(std::string name, std::string value);
    bool hasHeader(std::string_view name) const;
    // The first header of `name`; empty without one.
    std::string header(std::string_view name) const;

    bool hasParameter(std::string_view name) const;
    // The first query parameter of `name`; empty without one.
    std::string parameter(std::string_view name) const;

    std::string body;
    // What the route's pattern matched: the whole path, then each group.
    std::vector<std::string> matches;

private:
    std::string m_method;
    std::string m_path;
    std::vector<std::pair<std::string, std::string>> m_headers;
    std::vector<std::pair<std::string, std::string>> m_parameters;
};

} // namespace Backend
