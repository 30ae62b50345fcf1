class Doc
=begin
def not_code
  if nothing
=end
def real
1
end
end
__END__
def data
  stays   
