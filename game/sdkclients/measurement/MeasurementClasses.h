#pragma once

// Every script class of the measurement client, for the game's registration.

#include "game/sdkclients/measurement/AdIdFetcher.h"
#include "game/sdkclients/measurement/AnalyticsClient.h"
#include "game/sdkclients/measurement/AnalyticsEventStore.h"
#include "game/sdkclients/measurement/AnalyticsRecords.h"
#include "game/sdkclients/measurement/AnalyticsUrlBuilder.h"
#include "game/sdkclients/measurement/EventParam.h"
#include "game/sdkclients/measurement/HttpTask.h"
#include "game/sdkclients/measurement/IdentityHash.h"
#include "game/sdkclients/measurement/QueueFileSection.h"
#include "game/sdkclients/measurement/SdkLogger.h"
#include "game/sdkclients/measurement/TaskComponent.h"
