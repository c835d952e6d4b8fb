LoadPlugin("C:\ProgramData\ZORVU\avs_plugins\ffms2.dll")
LoadPlugin("C:\ProgramData\ZORVU\avs_plugins\LSMASHSource.dll")
LoadPlugin("C:\ProgramData\ZORVU\avs_plugins\VSFilterMod.dll")
LoadPlugin("C:\ProgramData\ZORVU\avs_plugins\ImageSeq.dll")
LoadPlugin("C:\ProgramData\ZORVU\avs_plugins\ConvertStacked.dll")
LoadPlugin("C:\ProgramData\ZORVU\avs_plugins\DirectShowSource.dll")
LoadPlugin("C:\ProgramData\ZORVU\avs_plugins\Shibatch.dll")
LoadPlugin("C:\ProgramData\ZORVU\avs_plugins\TimeStretch.dll")
LoadPlugin("C:\ProgramData\ZORVU\avs_plugins\VDubFilter.dll")
LoadPlugin("C:\ProgramData\ZORVU\avs_plugins\SupTitle.dll")

%CONTENT_PLACEHOLDER%

return final

function getResize(video, ar){
	h = Video.Height
	w = Video.Width
	rw = outputWidth
	rh = outputHeight
	ar = ar > 0 ? ar : Float(w)/Float(h)
	ow = w < rw ? w : rw
	oh = mod2(ow / ar)
	
	oh = oh < rh ? oh : rh
	ow = oh!= rh ? ow : mod2(oh * ar)
	
	left = trunc(Float(rw-ow)/2)
	top = trunc(Float(rh-oh)/2)
	right = trunc((rw-ow)-left)
	bottom = trunc((rh-oh)-top)
	
	return w*rh == rw*h ? video.LanczosResize(rw, rh) : video.LanczosResize(ow, oh).addBorders(left,top,right,bottom).LanczosResize(rw, rh)
}

function getResizeWithoutBorder(video, ar){
	h = Video.Height
	w = Video.Width
	rw = outputWidth
	rh = outputHeight
	ar = ar > 0 ? ar : Float(w)/Float(h)
	ow = w < rw ? w : rw
	oh = mod2(ow / ar)
	
	oh = oh < rh ? oh : rh
	ow = oh!= rh ? ow : mod2(oh * ar)
	
	return w*rh == rw*h ? video.LanczosResize(rw, rh) : video.LanczosResize(ow, oh).LanczosResize(rw, rh)
}


function mod2(x){
	x = (Floor(x) % 2 == 0) ? Floor(x) : (Floor(x) + 1)
	return x
}

function trunc(x){
	x = (mod2(x) >= 10) ? mod2(x) : 0
	return x
}
