#include "Classes/Orvex/DeviceGeneration.h"

#include <cstdlib>
#include <cstring>

namespace
{
enum FamilyFallback : int
{
    kUnknownIPhone = 10001,
    kUnknownIPad = 10002,
    kUnknownIPod = 10003,
};

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The number after the family prefix ("iPad4," -> the text after the comma).
int NumberAfter(const char* model, const char* prefix)
{
    return std::atoi(model + std::strlen(prefix));
}

int FamilyFallback(const char* model)
{
    if (StartsWith(model, "iPhone"))
        return kUnknownIPhone;
    if (StartsWith(model, "iPad"))
        return kUnknownIPad;
    if (StartsWith(model, "iPod"))
        return kUnknownIPod;
    return 0;
}
} // namespace

int ComputeDeviceGeneration(const char* model)
{
    if (model == nullptr)
        return 0;
    if (std::strcmp(model, "iPhone2,1") == 0)
        return 3;
    if (StartsWith(model, "iPhone3,"))
        return 8;
    if (StartsWith(model, "iPhone4,"))
        return 11;
    if (StartsWith(model, "iPhone5,"))
        return NumberAfter(model, "iPhone5,") < 3 ? 13 : 17;
    if (StartsWith(model, "iPhone6,"))
        return 18;
    if (StartsWith(model, "iPhone7,2"))
        return 21;
    if (StartsWith(model, "iPhone7,1"))
        return 22;
    if (StartsWith(model, "iPhone8,1"))
        return 25;
    if (StartsWith(model, "iPhone8,2"))
        return 26;
    if (StartsWith(model, "iPhone8,4"))
        return 29;
    if (std::strcmp(model, "iPod4,1") == 0)
        return 9;
    if (StartsWith(model, "iPod5,"))
        return 14;
    if (StartsWith(model, "iPad2,"))
        return NumberAfter(model, "iPad2,") < 5 ? 10 : 15;
    if (StartsWith(model, "iPad3,"))
        return NumberAfter(model, "iPad3,") < 4 ? 12 : 16;
    if (StartsWith(model, "iPad4,"))
    {
        const int number = NumberAfter(model, "iPad4,");
        return number >= 7 ? 23 : number >= 4 ? 20 : 19;
    }
    if (StartsWith(model, "iPad5,"))
    {
        const int number = NumberAfter(model, "iPad5,");
        if (number == 1 || number == 2)
            return 28;
        if (number >= 3)
            return 24;
    }
    else if (StartsWith(model, "iPad6,"))
    {
        const int number = NumberAfter(model, "iPad6,");
        if (number == 7 || number == 8)
            return 27;
        if (number == 3 || number == 4)
            return 30;
    }
    return FamilyFallback(model);
}

float ComputeDeviceDPI(int generation)
{
    switch (generation)
    {
    case 3:
    case 15:
        return 163.0f;
    case 10:
        return 132.0f;
    case 12:
    case 16:
    case 19:
    case 24:
    case 27:
    case 30:
    case kUnknownIPad:
        return 264.0f;
    case 8:
    case 9:
    case 11:
    case 13:
    case 14:
    case 17:
    case 18:
    case 20:
    case 21:
    case 23:
    case 25:
    case 28:
    case 29:
    case kUnknownIPhone:
    case kUnknownIPod:
        return 326.0f;
    case 22:
    case 26:
        return 401.0f;
    default:
        return 0.0f;
    }
}
