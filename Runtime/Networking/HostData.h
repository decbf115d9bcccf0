#pragma once

// One game server of a master server's host list, as a client reads it.

#include <cstdint>
#include <string>
#include <vector>

struct HostData
{
    int32_t useNat = 0;
    std::string gameType;
    std::string gameName;
    int32_t connectedPlayers = 0;
    int32_t playerLimit = 0;
    std::vector<std::string> ipAddresses;
    int32_t port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string guid;
};
