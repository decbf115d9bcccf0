// orvex-tables check CONTENT: every table and JSON text of the content, or
// "file:line: text" messages and status 1. orvex-tables wrap FILE: the table's
// rows in the game's digest envelope, on standard output.
#include "tools/orvex-tables/TableCheck.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace
{
int Usage()
{
    std::cerr << "usage: orvex-tables check CONTENT | wrap FILE\n";
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return Usage();
    const std::string command = argv[1];
    if (command == "check")
        return tables::CheckContent(argv[2], std::cerr) ? 0 : 1;
    if (command != "wrap")
        return Usage();
    std::ifstream file(argv[2], std::ios::binary);
    if (!file)
    {
        std::cerr << argv[2] << ":0: cannot read the file\n";
        return 1;
    }
    std::ostringstream text;
    text << file.rdbuf();
    nlohmann::ordered_json rows;
    if (!tables::CheckTable(argv[2], text.str(), nullptr, rows, std::cerr))
        return 1;
    std::cout << tables::WrapRows(rows);
    return 0;
}
