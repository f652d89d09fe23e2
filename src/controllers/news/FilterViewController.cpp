#include "FilterViewController.h"
