// Precompiled header: the toolkit headers nearly every file of ours includes.
#pragma once
#include <wx/wx.h>
#include <wx/stc/stc.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/artprov.h>
#include <string>
#include <vector>
#include <memory>
#include <functional>
