/*
 * Turns a game's current values into eight database cells and remembers the ones last taken over.
 * Update builds a fresh set, compares it with the stored one and copies it only when a cell
 * differs, so its result tells the caller whether there is news to send. RowCell, the
 * constructor's list and the array in Update must keep the same order, because cells are matched
 * by index alone.
 */
#include "Runtime/Networking/MasterServerHostRow.h"

namespace
{
enum RowCell : size_t
{
    kNat,
    kGameName,
    kConnectedPlayers,
    kPlayerLimit,
    kPasswordProtected,
    kIPAddress,
    kPort,
    kComment,
    kRowCellCount,
};

netkit::DatabaseCell Numeric(double value)
{
    netkit::DatabaseCell cell;
    cell.present = true;
    cell.numeric = value;
    return cell;
}

netkit::DatabaseCell Text(const std::string& value)
{
    netkit::DatabaseCell cell;
    cell.present = true;
    cell.text = value;
    return cell;
}

netkit::DatabaseCell Binary(const std::vector<uint8_t>& value)
{
    netkit::DatabaseCell cell;
    cell.present = true;
    cell.binary = value;
    return cell;
}

// Compares each payload kind; the helpers above fill one and leave the others at their defaults,
// so those agree.
bool SameCell(const netkit::DatabaseCell& a, const netkit::DatabaseCell& b)
{
    return a.present == b.present && a.numeric == b.numeric && a.text == b.text && a.binary == b.binary;
}
} // namespace

MasterServerHostRow::MasterServerHostRow()
    : m_Cells{
          {"NAT", netkit::CellType::kNumeric, {}},
          {"Game name", netkit::CellType::kString, {}},
          {"Connected players", netkit::CellType::kNumeric, {}},
          {"Player limit", netkit::CellType::kNumeric, {}},
          {"Password protected", netkit::CellType::kNumeric, {}},
          {"IP address", netkit::CellType::kBinary, {}},
          {"Port", netkit::CellType::kNumeric, {}},
          {"Comment", netkit::CellType::kString, {}},
      }
{
}

bool MasterServerHostRow::Update(const HostRowValues& values)
{
    const netkit::DatabaseCell cells[kRowCellCount] = {
        Numeric(values.nat ? 1 : 0),
        Text(values.gameName),
        Numeric(values.connectedPlayers),
        Numeric(values.playerLimit),
        Numeric(values.passwordProtected ? 1 : 0),
        Binary(values.ipAddresses),
        Numeric(values.port),
        Text(values.comment),
    };
    bool changed = false;
    // A player count going from 3 to 4 is found at index 2, and the short circuit skips later
    // comparisons.
    for (size_t i = 0; i < kRowCellCount; ++i)
        changed = changed || !SameCell(m_Cells[i].value, cells[i]);
    if (!changed)
        return false;
    // Names and types from the constructor stay; only values are replaced.
    for (size_t i = 0; i < kRowCellCount; ++i)
        m_Cells[i].value = cells[i];
    return true;
}
