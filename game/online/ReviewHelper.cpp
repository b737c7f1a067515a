#include "ReviewHelper.h"

#include "platform/KxSingleton.h"

ReviewHelper* ReviewHelper::getSingleton()
{
    return KxSingleton<ReviewHelper>::shared();
}
