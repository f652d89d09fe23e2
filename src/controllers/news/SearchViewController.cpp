#include "SearchViewController.h"
