#pragma once

// A listener of the download queue and the loaders: the messages it got, as
// text lines.

#include "scriptapi/MonoBehaviour.h"

#include <cstdio>
#include <string>
#include <vector>

class QueueListener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(QueueListener, OrvexEngine::MonoBehaviour)

public:
    void SetProgress(float progress)
    {
        char text[32];
        std::snprintf(text, sizeof text, "progress %.4f", progress);
        lines.emplace_back(text);
    }
    void Close(bool success) { lines.push_back(success ? "close true" : "close false"); }
    void OnPromoLoaded(bool success) { lines.push_back(success ? "promo true" : "promo false"); }

    std::vector<std::string> lines;
};
